/*
 * Keeps a table from key codes to console lines and runs them on key events. SetDefaults fills it
 * during console setup, the bind commands change it, and ConfigSaveCallback writes it out as the
 * same commands. Reading goes through Get, which gives "" for a code out of range, so input,
 * search, dump and saving treat unbindable and unbound keys alike.
 */
#include "game/client/components/binds.h"

#include "base/str.h"
#include "engine/config.h"
#include "engine/shared/quote.h"

static constexpr char SYSTEM[] = "binds";

static constexpr std::pair<int, const char *> DEFAULT_BINDINGS[] = {
	{KEY_F1, "toggle_local_console"},
	{KEY_F2, "toggle_remote_console"},
	{KEY_TAB, "+scoreboard"},
	{KEY_U, "+show_chat"},
	{KEY_F10, "screenshot"},
	{KEY_A, "+left"},
	{KEY_D, "+right"},
	{KEY_SPACE, "+jump"},
	{KEY_MOUSE1, "+fire"},
	{KEY_MOUSE2, "+hook"},
	{KEY_LSHIFT, "+emote"},
	{KEY_RSHIFT, "+spectate"},
	{KEY_1, "+weapon1"},
	{KEY_2, "+weapon2"},
	{KEY_3, "+weapon3"},
	{KEY_4, "+weapon4"},
	{KEY_5, "+weapon5"},
	{KEY_MOUSEWHEELUP, "+prevweapon"},
	{KEY_MOUSEWHEELDOWN, "+nextweapon"},
	{KEY_T, "chat all"},
	{KEY_Y, "chat team"},
	{KEY_F3, "vote yes"},
	{KEY_F4, "vote no"},
};

// Code 0 is what a typed character has for a key.
static bool IsBindable(int KeyID)
{
	return KeyID > 0 && KeyID < NUM_KEYS;
}

bool CBinds::CBindsSpecial::OnInput(IInput::CEvent Event)
{
	// The range test relies on the codes from F1 to F15 being consecutive.
	return Event.m_Key >= KEY_F1 && Event.m_Key <= KEY_F15 && m_pBinds->OnInput(Event);
}

bool CBinds::OnInput(IInput::CEvent Event)
{
	// An unbound key is reported as not consumed.
	const char *pLine = Get(Event.m_Key);
	if(!pLine[0])
		return false;
	Console()->ExecuteLineStroked(Event.m_Flags & IInput::FLAG_PRESS, pLine);
	return true;
}

void CBinds::Bind(int KeyID, const char *pStr)
{
	if(KeyID < 0 || KeyID >= NUM_KEYS)
		return;
	str_copy(m_aaKeyBindings[KeyID], pStr);
	// The message prints the stored copy, which is what the key will run.
	const char *pLine = m_aaKeyBindings[KeyID];
	if(pLine[0])
		Console()->Printf(IConsole::LEVEL_STANDARD, SYSTEM, "bound %s (%d) = %s", g_aaKeyStrings[KeyID], KeyID, pLine);
	else
		Console()->Printf(IConsole::LEVEL_STANDARD, SYSTEM, "unbound %s (%d)", g_aaKeyStrings[KeyID], KeyID);
}

void CBinds::UnbindAll()
{
	for(char *pLine : m_aaKeyBindings)
		pLine[0] = '\0';
}

void CBinds::SetDefaults()
{
	// Keys that the table does not name would otherwise keep their former lines.
	UnbindAll();
	for(const auto &[KeyID, pLine] : DEFAULT_BINDINGS)
		Bind(KeyID, pLine);
}

const char *CBinds::Get(int KeyID) const
{
	return IsBindable(KeyID) ? m_aaKeyBindings[KeyID] : "";
}

const char *CBinds::GetKey(const char *pBindStr) const
{
	for(int KeyID = 0; KeyID < NUM_KEYS; KeyID++)
	{
		// Without the first test, a search for "" would match the first unbound key.
		if(Get(KeyID)[0] && str_comp(Get(KeyID), pBindStr) == 0)
			return g_aaKeyStrings[KeyID];
	}
	return "";
}

int CBinds::GetKeyID(const char *pKeyName)
{
	// "&32" gives 32 if that is a valid code. A code out of range, such as "&0", falls through to
	// the search by name.
	if(pKeyName[0] == '&' && IsBindable(str_toint(pKeyName + 1)))
		return str_toint(pKeyName + 1);
	for(int KeyID = 0; KeyID < NUM_KEYS; KeyID++)
	{
		if(str_comp(g_aaKeyStrings[KeyID], pKeyName) == 0)
			return KeyID;
	}
	return 0;
}

void CBinds::OnConsoleInit()
{
	// Without a configuration interface the commands still work, but no callback is registered to
	// save the bindings.
	if(IConfig *pConfig = Kernel()->RequestInterface<IConfig>())
		pConfig->RegisterCallback(ConfigSaveCallback, this);

	Console()->Register("bind", "sr", CONFLAG_CLIENT, ConBind, this, "Bind key to execute the command");
	// Without a second argument, ConBind binds the empty text.
	Console()->Register("unbind", "s", CONFLAG_CLIENT, ConBind, this, "Unbind key");
	Console()->Register("unbindall", "", CONFLAG_CLIENT, ConUnbindAll, this, "Unbind all keys");
	Console()->Register("dump_binds", "", CONFLAG_CLIENT, ConDumpBinds, this, "Dump binds");
	SetDefaults();
}

void CBinds::ConBind(IConsole::IResult *pResult, void *pUserData)
{
	auto *pBinds = static_cast<CBinds *>(pUserData);
	// 0 can stand for an unknown key because code 0 is not bindable.
	if(const int KeyID = GetKeyID(pResult->GetString(0)))
		pBinds->Bind(KeyID, pResult->GetString(1));
	else
		pBinds->Console()->Printf(IConsole::LEVEL_STANDARD, SYSTEM, "key %s not found", pResult->GetString(0));
}

void CBinds::ConUnbindAll(IConsole::IResult *, void *pUserData)
{
	static_cast<CBinds *>(pUserData)->UnbindAll();
}

void CBinds::ConDumpBinds(IConsole::IResult *, void *pUserData)
{
	const auto *pBinds = static_cast<const CBinds *>(pUserData);
	for(int KeyID = 0; KeyID < NUM_KEYS; KeyID++)
	{
		if(pBinds->Get(KeyID)[0])
			pBinds->Console()->Printf(
				IConsole::LEVEL_STANDARD, SYSTEM, "%s (%d) = %s", g_aaKeyStrings[KeyID], KeyID, pBinds->Get(KeyID));
	}
}

void CBinds::ConfigSaveCallback(IConfig *pConfig, void *pUserData)
{
	const auto *pBinds = static_cast<const CBinds *>(pUserData);
	// The defaults are already bound when the saved lines run. Without this line, a default that
	// the player had unbound would come back at the next start.
	pConfig->WriteLine("unbindall");
	for(int KeyID = 0; KeyID < NUM_KEYS; KeyID++)
	{
		if(!pBinds->Get(KeyID)[0])
			continue;
		// Quoting can lengthen a binding, so BINDING_SIZE alone would not be room enough.
		char aLine[sizeof("bind ") + KEY_NAME_SIZE + MaxQuotedLength(BINDING_SIZE)];
		str_format(aLine, sizeof(aLine), "bind %s ", g_aaKeyStrings[KeyID]);
		AppendQuoted(aLine, sizeof(aLine), pBinds->Get(KeyID));
		pConfig->WriteLine(aLine);
	}
}
