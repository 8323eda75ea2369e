// For text from outside (a server, a demo, a map, the player) that is about to become part of a path.
#pragma once

#include "engine/shared/protocol.h"

// Whether the text can only name something directly inside a folder: it is not empty, "." or "..", and has no slash,
// backslash or control character.
bool IsPlainFileName(const char *pName);

// A file's name without its folder and its extension, cut to the buffer: "maps/Forest.map" gives "Forest". Either
// slash ends a folder, and only a dot after the last one starts an extension.
void BaseNameOf(const char *pPath, char *pName, int NameSize);

// Replaces, in place, each of " * / : < > ? \ | by a percent sign.
void ClearFilename(char *pName);

// A player's name as it stands in the names of ghosts and race demos.
struct CFileSafeName
{
	explicit CFileSafeName(const char *pPlayerName);

	char m_aText[MAX_NAME_LENGTH];
};
