// Resets the configuration variables and writes them to "settings.cfg". The file is a list of console commands, so
// reading it back is the console's job. The values themselves are in g_Config (engine/shared/config.h).
#pragma once

#include "engine/kernel.h"

class IConfig : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "config";
	static constexpr const char *SETTINGS_FILE = "settings.cfg";

	using FSaveCallback = void (*)(IConfig *pConfig, void *pUserData);

	// Looks up the storage and resets the variables.
	virtual void Init() = 0;
	virtual void Reset() = 0;
	// Gives every string variable that was left empty its default back.
	virtual void RestoreStrings() = 0;
	// When the new file can't be written in full, the old one stays.
	virtual void Save() = 0;

	// Save calls these, in the order registered, after it has written the variables.
	virtual void RegisterCallback(FSaveCallback pfnCallback, void *pUserData) = 0;
	// For save callbacks; does nothing at any other time. Free text in the line must come from AppendQuoted.
	virtual void WriteLine(const char *pLine) = 0;
};

std::unique_ptr<IConfig> CreateConfig();
