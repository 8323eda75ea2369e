#include "support/devices/virtual_display.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// SDL never frees a few things that it gets from Xlib when it opens a display.
extern "C" const char *__lsan_default_suppressions()
{
	return "leak:libX11.so\n";
}

// The sanitizer guesses the bounds of the OpenGL driver's thread-local storage, sometimes wrongly, and then crashes.
extern "C" const char *__asan_default_options()
{
	return "intercept_tls_get_addr=0";
}

// The server picks a free number itself and writes it to the descriptor once it is ready.
static pid_t StartServer(int Width, int Height, int NumberDescriptor)
{
	const std::string Screen = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
	const std::string Descriptor = std::to_string(NumberDescriptor);
	const pid_t Server = fork();
	if(Server != 0)
		return Server;

	prctl(PR_SET_PDEATHSIG, SIGTERM);
	fcntl(NumberDescriptor, F_SETFD, 0);
	const int Nowhere = open("/dev/null", O_WRONLY);
	dup2(Nowhere, STDOUT_FILENO);
	dup2(Nowhere, STDERR_FILENO);
	execlp("Xvfb", "Xvfb", "-displayfd", Descriptor.c_str(), "-screen", "0", Screen.c_str(), "-nolisten", "tcp",
		"-noreset", nullptr);
	_exit(EXIT_FAILURE);
}

static std::string ReadLine(int Descriptor)
{
	std::string Line;
	for(char Byte; read(Descriptor, &Byte, 1) == 1 && Byte != '\n';)
		Line += Byte;
	return Line;
}

CVirtualDisplay::CVirtualDisplay(int Width, int Height)
{
	int aPipe[2];
	if(pipe2(aPipe, O_CLOEXEC) != 0)
		std::abort();
	m_Server = StartServer(Width, Height, aPipe[1]);
	close(aPipe[1]);
	const std::string Number = ReadLine(aPipe[0]);
	close(aPipe[0]);
	if(Number.empty())
	{
		std::fputs("Xvfb could not be started; is it installed?\n", stderr);
		std::abort();
	}

	m_Name = ":" + Number;
	if(const char *pPrevious = std::getenv("DISPLAY"))
		m_PreviousName = pPrevious;
	setenv("DISPLAY", m_Name.c_str(), 1);
}

CVirtualDisplay::~CVirtualDisplay()
{
	kill(m_Server, SIGTERM);
	waitpid(m_Server, nullptr, 0);
	if(m_PreviousName)
		setenv("DISPLAY", m_PreviousName->c_str(), 1);
	else
		unsetenv("DISPLAY");
}

bool CVirtualDisplay::Xdotool(const std::string &Arguments) const
{
	return std::system(("DISPLAY=" + m_Name + " xdotool " + Arguments).c_str()) == 0;
}

void KeepLibrariesLoaded()
{
	for(const link_map *pLibrary = _r_debug.r_map; pLibrary; pLibrary = pLibrary->l_next)
		dlopen(pLibrary->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
