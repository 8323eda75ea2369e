# Shared by the scripts in this folder. Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Prints the packages that packages.txt lists under the given headings.
packages_for() {
	local purpose
	for purpose in "$@"; do
		awk -v heading="[$purpose]" '/^\[/ { on = $0 == heading; next } on && /^[^#]/' "$ROOT/scripts/packages.txt"
	done
}

# Installs whichever packages of the given purposes are missing.
install_packages() {
	local package missing=() as_root=()
	for package in $(packages_for "$@"); do
		if ! dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed; then
			missing+=("$package")
		fi
	done
	if ((${#missing[@]} == 0)); then
		echo "All needed packages are installed."
		return
	fi
	echo "Installing missing packages: ${missing[*]}"
	((EUID == 0)) || as_root=(sudo)
	"${as_root[@]}" apt-get update -qq
	"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET [cmake options]
configure() {
	cmake -S "$ROOT" --preset "$@" --log-level=WARNING >/dev/null
}

# build PRESET [targets]
build() {
	local preset=$1
	shift
	cmake --build "$ROOT/build/$preset" --target "${@:-all}"
}

# Runs clang-tidy over the program and the asset tools, or over the files whose paths match the given patterns. Needs
# the release preset configured. Prints what clang-tidy finds and a line with the outcome, and fails if it found
# anything. Left out are the command run for each file and clang-tidy's count of the warnings that it leaves out, all
# of them in headers outside the project; a colour reset in front of the count is kept.
tidy() {
	local - status=0
	local command_run='^clang-tidy(-[0-9]+)? .* -quiet '
	local colours=$'((\e\\[[0-9;]*m)*)' count='[0-9]+ warnings? generated\.$'
	set -o pipefail
	run-clang-tidy -p "$ROOT/build/release" -quiet "${@:-$ROOT/(src|tools)/}" 2>&1 |
		sed -E -e "/$command_run/d" -e "s/^$colours$count/\\1/" -e '/^$/d' || status=$?
	if ((status == 0)); then
		echo "clang-tidy found nothing."
	else
		echo "clang-tidy failed with status $status." >&2
	fi
	return "$status"
}

# Prints the project's C++ files, separated by zero bytes.
cpp_files() {
	find "$ROOT" -path "$ROOT/build" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
}
