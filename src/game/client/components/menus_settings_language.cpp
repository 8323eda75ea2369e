/*
 * Lists the languages named in an index file, which is read while the list is still empty, and
 * loads the texts of the one that the player picks.
 */
#include "game/client/components/menus.h"

#include "engine/shared/config.h"

static int FindLanguage(const sorted_array<CLanguage> &Languages, const char *pFileName)
{
	for(int Index = 0; Index < Languages.size(); Index++)
	{
		if(str_comp(Languages[Index].m_aFileName, pFileName) == 0)
			return Index;
	}
	return -1;
}

void CMenus::RenderLanguageSelection(CUIRect View)
{
	if(m_Languages.empty())
	{
		m_Languages.add(CLanguage());
		LoadLanguageIndexfile(Storage(), Console(), &m_Languages);
		// No row is marked for a file that the index does not name, so that every row can be chosen.
		m_SelectedLanguage = FindLanguage(m_Languages, g_Config.m_ClLanguagefile);
	}

	UiDoListboxStart(
		&m_Scroll.m_Languages, View, 24.0f, Localize("Language"), "", m_Languages.size(), 1, m_SelectedLanguage);
	for(const CLanguage &Language : m_Languages)
	{
		const CListboxItem Item = UiDoListboxNextItem(&Language);
		if(Item.m_Visible)
			CutLabel(Item.m_Rect.Inset(5.0f, 0.0f), Language.m_aName, 16.0f);
	}

	const int Selected = UiDoListboxEnd();
	// Stores the new selection and compares it with the former one in a single step, so the texts
	// are loaded once for each change, and a selection that stays at -1 is not used as an index.
	if(std::exchange(m_SelectedLanguage, Selected) != Selected)
	{
		str_copy(g_Config.m_ClLanguagefile, m_Languages[Selected].m_aFileName);
		g_Localization.Load(g_Config.m_ClLanguagefile, Storage(), Console());
	}
}
