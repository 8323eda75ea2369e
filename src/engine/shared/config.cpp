/*
 * Builds one table of descriptions from the variable list and lets the bulk operations, such as
 * resetting and saving, walk it. The descriptions point into g_Config, so writing through them
 * changes what the rest of the program reads. Init has to run after registration with the kernel,
 * and Save writes nothing until then.
 */
#include "engine/shared/config.h"

#include "base/log.h"
#include "base/str.h"
#include "engine/config.h"
#include "engine/console.h"
#include "engine/shared/quote.h"
#include "engine/shared/staged_file.h"

// Static storage makes every member zero or empty until Init or Reset writes the defaults.
CConfigValues g_Config;

static constexpr CConfigVariable VARIABLES[] = {
#define CONFIG_INT(Member, Name, Default, Min, Max, Flags, Help) \
	{Name, Help, Flags, &g_Config.m_##Member, Default, Min, Max},
#define CONFIG_STRING(Member, Name, Default, Size, Flags, Help) \
	{Name, Help, Flags, nullptr, 0, 0, 0, g_Config.m_##Member, Default, Size, false},
#define CONFIG_SECRET(Member, Name, Default, Size, Flags, Help) \
	{Name, Help, Flags, nullptr, 0, 0, 0, g_Config.m_##Member, Default, Size, true},
#include "engine/shared/config_variables.h"
};

std::span<const CConfigVariable> ConfigVariables()
{
	return VARIABLES;
}

namespace
{
class CConfig final : public IConfig
{
public:
	void Init() override
	{
		m_pStorage = Kernel()->RequestInterface<IStorage>();
		Reset();
	}

	void Reset() override
	{
		for(const CConfigVariable &Variable : VARIABLES)
			SetToDefault(Variable);
	}

	void RestoreStrings() override
	{
		for(const CConfigVariable &Variable : VARIABLES)
		{
			// A string whose default is empty stays empty, while an emptied player_name becomes
			// "nameless bix" again.
			if(Variable.m_pString && !Variable.m_pString[0])
				SetToDefault(Variable);
		}
	}

	void Save() override
	{
		// The file holds the API token.
		if(!m_pStorage || !m_File.Open(m_pStorage, SETTINGS_FILE, CStagedFile::ACCESS_OWNER_ONLY))
			return;
		for(const CConfigVariable &Variable : VARIABLES)
		{
			if(Variable.m_Flags & CONFLAG_SAVE)
				WriteVariable(Variable);
		}
		// The callbacks run while the file is still open, since WriteLine drops lines at other
		// times. Their lines follow the variables, in order of registration.
		for(int i = 0; i < m_NumCallbacks; i++)
			m_aCallbacks[i].m_pfnCallback(this, m_aCallbacks[i].m_pUserData);
		m_File.Commit();
	}

	void RegisterCallback(FSaveCallback pfnCallback, void *pUserData) override
	{
		dbg_assert(m_NumCallbacks < MAX_CALLBACKS, "too many config callbacks");
		// Entries are never removed, so pUserData has to stay valid for as long as Save may be
		// called.
		m_aCallbacks[m_NumCallbacks++] = {pfnCallback, pUserData};
	}

	void WriteLine(const char *pLine) override
	{
		if(m_File.IsOpen())
			m_File.WriteLine(pLine);
	}

private:
	static constexpr int MAX_CALLBACKS = 16;

	struct CCallback
	{
		FSaveCallback m_pfnCallback;
		void *m_pUserData;
	};

	static void SetToDefault(const CConfigVariable &Variable)
	{
		if(Variable.m_pInteger)
			*Variable.m_pInteger = Variable.m_Default;
		else
			str_copy(Variable.m_pString, Variable.m_pDefault, Variable.m_Size);
	}

	void WriteVariable(const CConfigVariable &Variable)
	{
		char aLine[2048];
		if(Variable.m_pInteger)
			str_format(aLine, sizeof(aLine), "%s %i", Variable.m_pName, *Variable.m_pInteger);
		else
		{
			str_format(aLine, sizeof(aLine), "%s ", Variable.m_pName);
			AppendQuoted(aLine, sizeof(aLine), Variable.m_pString);
		}
		WriteLine(aLine);
	}

	IStorage *m_pStorage = nullptr;
	CStagedFile m_File;
	CCallback m_aCallbacks[MAX_CALLBACKS] = {};
	int m_NumCallbacks = 0;
};
} // namespace

std::unique_ptr<IConfig> CreateConfig()
{
	return std::make_unique<CConfig>();
}
