#include "base/message_box.h"

#include "base/log.h"
#include "base/str.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The program's exit status, or -1 when it did not run to its end.
static int RunAndWait(const char *const *ppArguments)
{
	pid_t Child;
	int Status;
	if(posix_spawnp(&Child, ppArguments[0], nullptr, nullptr, const_cast<char *const *>(ppArguments), environ) != 0 ||
		waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status))
		return -1;
	return WEXITSTATUS(Status);
}

void gui_messagebox(const char *pTitle, const char *pMessage)
{
	// A leading dash would make the message an option.
	char aMessage[4096];
	str_format(aMessage, sizeof(aMessage), "%s%s", pMessage[0] == '-' ? " " : "", pMessage);
	const char *apArguments[] = {"xmessage", "-center", "-title", pTitle, aMessage, nullptr};
	dbg_msg("gui/msgbox", "result = %i", RunAndWait(apArguments));
}
