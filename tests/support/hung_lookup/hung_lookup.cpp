// Linked into a copy of the real program in place of the system's resolver: every host lookup hangs for good, as one
// does when the name servers never answer. Each says so on the standard error, so that a test can wait for it.
#include <cstdio>
#include <netdb.h>
#include <unistd.h>

// NOLINTBEGIN(bugprone-reserved-identifier): the linker dictates the name.
extern "C" int __wrap_getaddrinfo(const char *pHost, const char *, const addrinfo *, addrinfo **)
{
	fprintf(stderr, "lookup of '%s' hangs\n", pHost);
	for(;;)
		pause();
}
// NOLINTEND(bugprone-reserved-identifier)
