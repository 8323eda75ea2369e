// Preloaded into the real client by the end-to-end tests, so that they can wait for frames instead of for times:
// it appends one byte to the file that FRAME_COUNTER_FILE names for every frame that is shown.
//
// When FRAME_COUNTER_HOLD_AT names a file ("console.png"), the client stops itself the first time it is about to open
// a file of that name, so that a test can look at what it showed last: the loading screen, say. A SIGCONT lets it go
// on.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" void SDL_GL_SwapBuffers()
{
	static const auto s_pfnSwap = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
	static const int s_File = open(getenv("FRAME_COUNTER_FILE"), O_WRONLY | O_CREAT | O_APPEND, 0600);
	s_pfnSwap();
	if(write(s_File, ".", 1) != 1)
		abort();
}

static bool IsFileToHoldAt(const char *pPath)
{
	static const char *s_pName = getenv("FRAME_COUNTER_HOLD_AT");
	if(!s_pName || !pPath)
		return false;
	const char *pSlash = strrchr(pPath, '/');
	return strcmp(pSlash ? pSlash + 1 : pPath, s_pName) == 0;
}

extern "C" FILE *fopen(const char *pPath, const char *pMode)
{
	static const auto s_pfnOpen = reinterpret_cast<FILE *(*)(const char *, const char *)>(dlsym(RTLD_NEXT, "fopen"));
	static bool s_Held = false;
	if(!s_Held && IsFileToHoldAt(pPath))
	{
		s_Held = true;
		raise(SIGSTOP);
	}
	return s_pfnOpen(pPath, pMode);
}
