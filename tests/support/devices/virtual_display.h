// A private X server for one test. While it lives, DISPLAY names it, for this process and those that it starts.
// The server ends with the object, or with the process if that dies first.
#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

class CVirtualDisplay
{
public:
	// Returns when the server accepts connections. Aborts the test program when it cannot be started.
	explicit CVirtualDisplay(int Width = 800, int Height = 600);
	~CVirtualDisplay();
	CVirtualDisplay(const CVirtualDisplay &) = delete;
	CVirtualDisplay &operator=(const CVirtualDisplay &) = delete;

	// Such as ":7".
	const std::string &Name() const { return m_Name; }

	// Runs xdotool with these arguments, as a shell reads them, and tells whether it succeeded.
	bool Xdotool(const std::string &Arguments) const;

private:
	pid_t m_Server = -1;
	std::string m_Name;
	std::optional<std::string> m_PreviousName;
};

// Call before closing a window of this process. That unloads the OpenGL driver, and LeakSanitizer would then report
// the blocks that only the driver's own variables pointed to.
void KeepLibrariesLoaded();
