/*
 * On each map load, the textures of the previous map are replaced by those of the new one, read
 * from image files or from pixels within the map.
 */
#include "game/client/components/map_images.h"

#include "base/str.h"
#include "engine/storage.h"

void CMapImages::OnMapLoad()
{
	// Must come before m_Count changes, as it tells how many textures are held.
	for(int i = 0; i < m_Count; i++)
		Graphics()->UnloadTexture(m_aTextures[i]);

	const std::span<const CMapImage> Images = Layers()->Reader().Images();
	m_Count = std::min<int>(Images.size(), MAX_IMAGES);
	for(int i = 0; i < m_Count; i++)
		m_aTextures[i] = Load(Images[i]);
}

int CMapImages::Load(const CMapImage &Image) const
{
	if(Image.m_External)
	{
		char aPath[IStorage::MAX_PATH_LENGTH];
		str_format(aPath, sizeof(aPath), "mapres/%s.png", Image.m_aName);
		return Graphics()->LoadTexture(aPath, IStorage::TYPE_ALL, CImageInfo::FORMAT_AUTO, 0);
	}

	const CMapReader &Map = Layers()->Reader();
	const std::span<const unsigned char> Pixels = Map.Pixels(Image);
	if(Pixels.empty())
		return IGraphics::NO_TEXTURE;
	const int Texture = Graphics()->LoadTextureRaw(
		Image.m_Width, Image.m_Height, CImageInfo::FORMAT_RGBA, Pixels.data(), CImageInfo::FORMAT_RGBA, 0);
	// Only now, since the upload reads from these pixels.
	Map.ReleasePixels(Image);
	return Texture;
}
