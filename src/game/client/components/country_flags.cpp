/*
 * Loads the flags named in the index file into an array sorted by country code, from which they
 * are found and drawn by their place. An image that cannot be loaded is reported and skipped. If
 * none is left, OnInit adds a blank entry, because Get takes the index modulo the number of flags
 * and needs at least one. OnInit therefore has to run before Get or Render.
 */
#include "game/client/components/country_flags.h"

#include "base/mem.h"
#include "base/str.h"
#include "engine/storage.h"
#include "game/pair_reader.h"

static constexpr char SYSTEM[] = "countryflags";

void CCountryFlags::OnInit()
{
	m_aCountryFlags.clear();
	LoadCountryflagsIndexfile();
	if(m_aCountryFlags.empty())
	{
		Console()->Print(IConsole::LEVEL_STANDARD, SYSTEM, "failed to load country flags. folder='countryflags/'");
		m_aCountryFlags.add(CCountryFlag());
	}
}

void CCountryFlags::LoadCountryflagsIndexfile()
{
	const io_ptr File(Storage()->OpenFile("countryflags/index.txt", IO_READ, IStorage::TYPE_ALL));
	if(!File)
	{
		Console()->Print(IConsole::LEVEL_INFO, SYSTEM, "couldn't open index file");
		return;
	}
	CPairReader Index(File.get(), CPairReader::INDEX, Console(), SYSTEM);
	while(Index.Next())
		LoadFlag(Index.Name(), str_toint(Index.Value()));
}

void CCountryFlags::LoadFlag(const char *pName, int CountryCode)
{
	char aPath[IStorage::MAX_PATH_LENGTH];
	str_format(aPath, sizeof(aPath), "countryflags/%s.png", pName);
	CImageInfo Image;
	if(!Graphics()->LoadPNG(&Image, aPath, IStorage::TYPE_ALL))
	{
		Console()->Printf(IConsole::LEVEL_INFO, SYSTEM, "failed to load '%s'", aPath);
		return;
	}
	// Owns the decoded pixels and frees them on return, after LoadImage has made the texture.
	const mem_ptr<unsigned char> Pixels(Image.m_pData);
	m_aCountryFlags.add({CountryCode, Graphics()->LoadImage(Image)});
	Console()->Printf(IConsole::LEVEL_INFO, SYSTEM, "loaded country flag '%s'", pName);
}

int CCountryFlags::Find(int CountryCode) const
{
	// The range begins at the first code that is not smaller, which need not be equal: with the
	// codes 40 and 56, a search for 50 ends at 56 and gives -1.
	const plain_range<const CCountryFlag> Found = partition_binary(m_aCountryFlags.all(), CCountryFlag{CountryCode});
	if(Found.empty() || Found.front().m_CountryCode != CountryCode)
		return -1;
	return static_cast<int>(Found.begin() - m_aCountryFlags.begin());
}

void CCountryFlags::Render(int Index, const CUIRect &Rect, float Alpha) const
{
	Graphics()->TextureSet(Get(Index)->m_Texture);
	Graphics()->QuadsBegin();
	Graphics()->SetColor(1.0f, 1.0f, 1.0f, Alpha);
	Graphics()->DrawQuadTL(Rect.x, Rect.y, Rect.w, Rect.h);
	Graphics()->QuadsEnd();
}
