// Key bindings: a console line for each key, run on the press and on the release. They are saved at the end of the
// settings file.
#pragma once

#include "game/client/component.h"

class IConfig;

class CBinds : public CComponent
{
public:
	static constexpr int BINDING_SIZE = 128;

	// Stands early in the input order, so that the function keys work whatever else has the keyboard.
	class CBindsSpecial : public CComponent
	{
	public:
		explicit CBindsSpecial(CBinds *pBinds) : m_pBinds(pBinds) {}
		bool OnInput(IInput::CEvent Event) override;

	private:
		CBinds *m_pBinds;
	};

	void OnConsoleInit() override;
	bool OnInput(IInput::CEvent Event) override;

	// The empty text unbinds.
	void Bind(int KeyID, const char *pStr);
	void UnbindAll();
	void SetDefaults();

	// The line of a key, and the name of the first key with exactly this line; "" when there is none.
	const char *Get(int KeyID) const;
	const char *GetKey(const char *pBindStr) const;

	// Takes a key's name or "&" and its code. 0 when there is no such key.
	static int GetKeyID(const char *pKeyName);

	CBindsSpecial m_SpecialBinds{this};

private:
	static void ConBind(IConsole::IResult *pResult, void *pUserData);
	static void ConUnbindAll(IConsole::IResult *pResult, void *pUserData);
	static void ConDumpBinds(IConsole::IResult *pResult, void *pUserData);
	static void ConfigSaveCallback(IConfig *pConfig, void *pUserData);

	char m_aaKeyBindings[NUM_KEYS][BINDING_SIZE] = {};
};
