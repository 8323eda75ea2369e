// The flags that players can choose from, as "countryflags/index.txt" lists them, in the order of their countries'
// ISO 3166-1 numeric codes.
#pragma once

#include "base/tl/sorted_array.h"
#include "game/client/component.h"

class CCountryFlags : public CComponent
{
public:
	static constexpr int NO_COUNTRY = -1;

	struct CCountryFlag
	{
		int m_CountryCode = NO_COUNTRY;
		int m_Texture = IGraphics::NO_TEXTURE;

		bool operator<(const CCountryFlag &Other) const { return m_CountryCode < Other.m_CountryCode; }
	};

	void OnInit() override;

	int Num() const { return m_aCountryFlags.size(); }
	// Never null: the index wraps around.
	const CCountryFlag *Get(int Index) const { return &m_aCountryFlags[std::max(Index % Num(), 0)]; }
	// -1 when no flag has the code.
	int Find(int CountryCode) const;

	// Draws a flag in a batch of its own.
	void Render(int Index, const CUIRect &Rect, float Alpha = 1.0f) const;

private:
	void LoadCountryflagsIndexfile();
	void LoadFlag(const char *pName, int CountryCode);

	sorted_array<CCountryFlag> m_aCountryFlags;
};
