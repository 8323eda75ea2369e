// Preloaded into the real client by the end-to-end tests, so that they can wait for frames instead of for times:
// it appends one byte to the file that FRAME_COUNTER_FILE names for every frame that is shown.
#include <cstdlib>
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
