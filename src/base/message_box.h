// A message box that works without the program's own window.
#pragma once

// Shows the message with the system's xmessage program and waits until it is dismissed.
void gui_messagebox(const char *pTitle, const char *pMessage);
