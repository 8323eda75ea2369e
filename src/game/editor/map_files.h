// What reading and writing map files has to tell the user: a line on the editor's console under "editor", or in the
// log while the editor has no console.
#pragma once

class CEditor;

[[gnu::format(printf, 3, 4)]] void PrintMapFileMessage(const CEditor *pEditor, int Level, const char *pFormat, ...);
