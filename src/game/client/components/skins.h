// The characters' skins: every PNG file in the "skins" folders, each also as a grey copy that takes the player's
// colours. They are loaded once at the start and kept in the order of their names.
#pragma once

#include "base/tl/sorted_array.h"
#include "game/client/component.h"

class CSkins : public CComponent
{
public:
	static constexpr char DEFAULT_SKIN[] = "default";

	struct CSkin
	{
		int m_OrgTexture = IGraphics::NO_TEXTURE;
		int m_ColorTexture = IGraphics::NO_TEXTURE;
		char m_aName[MAX_SKIN_LENGTH] = "dummy";
		vec3 m_BloodColor = {1.0f, 1.0f, 1.0f};

		bool operator<(const CSkin &Other) const;
	};

	void OnInit() override;

	int Num() const { return m_aSkins.size(); }
	// Never null: the index wraps around.
	const CSkin *Get(int Index) const;
	// -1 when there is no such skin.
	int Find(const char *pName) const;
	// Falls back to the default skin, and then to the first.
	int FindOrDefault(const char *pName) const;

	// A character at playing size in this skin. The colours count only with UseCustomColor.
	CBixRenderInfo RenderInfo(int Index, bool UseCustomColor, int ColorBody, int ColorFeet) const;

	// A player's colour is three bytes. The lightness covers only the upper half of its range, so nobody is black.
	static constexpr int PackColor(int Hue, int Saturation, int Lightness)
	{
		return Hue << 16 | Saturation << 8 | Lightness;
	}
	static vec3 GetColorV3(int PackedColor);
	static vec4 GetColorV4(int PackedColor);

private:
	static int SkinScan(const char *pName, int IsDir, int StorageType, void *pUser);
	void LoadSkin(const char *pFilename, int StorageType);

	sorted_array<CSkin> m_aSkins;
};
