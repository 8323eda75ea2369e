/*
 * Turns the items and data blocks of a map file into checked records. Read() runs a CParser, which
 * goes through images, envelopes, layers and groups in that order. Its steps copy an item, check
 * its numbers, have LoadBlock() tie any data to one kind of use, and add a record with Keep(). A
 * failed check writes its reason with Refuse(), whose false travels up through the callers to
 * Read(). After that the records serve lookups by index, and pixels are fetched from the file on
 * request.
 */
#include "game/map_reader.h"

#include "base/math.h"
#include "base/mem.h"
#include "base/str.h"
#include "engine/map.h"
#include "engine/shared/file_name.h"
#include "game/packed_text.h"

#include <algorithm>
#include <cstddef>

// One pass over a file. Every step returns false once it has found a reason to refuse the map.
class CMapReader::CParser
{
public:
	CParser(IDataFile *pFile, CMapReader *pMap) : m_pFile(pFile), m_pMap(pMap)
	{
		// One entry for each block of the file, so LoadBlock() can test here whether an index
		// exists.
		m_aBlockUses.set_size(pFile->NumData());
	}

	bool Parse();

private:
	// How the bytes of a block are read. NONE means that no item has claimed it yet.
	enum class EBlockUse : uint8_t
	{
		NONE,
		NAME,
		PIXELS,
		TILES,
		TELE_TILES,
		SPEEDUP_TILES,
		QUADS,
	};

	using CItem = std::span<const unsigned char>;

	bool Refuse(const char *pProblem);
	bool Spend(int64_t Size);
	CItem Item(int Index) const;
	bool ParseItems(int Type, const char *pKind, bool (CParser::*pfnParse)(CItem));
	template<class T>
	bool Copy(CItem Item, T *pRecord, size_t MinSize = sizeof(T));
	template<class T>
	bool Keep(array<T> &aRecords, const T &Record);
	template<class T>
	bool LoadBlock(int Index, EBlockUse Use, int64_t Count, std::span<T> *pBlock);

	bool ParseImage(CItem Item);
	bool ParseImageName(int Block, CMapImage *pImage);
	bool ParseEnvelope(CItem Item);
	bool ParseLayer(CItem Item);
	bool ParseTilemap(CItem Item, CMapLayer *pLayer);
	bool ParseQuads(CItem Item, CMapLayer *pLayer);
	bool ParseGroup(CItem Item);
	// Needs the images to be parsed already. A bad index costs the layer its image but does not
	// refuse the map.
	int ImageOrNone(int Index) const { return m_pMap->m_aImages.has_index(Index) ? Index : -1; }

	IDataFile *m_pFile;
	CMapReader *m_pMap;
	array<EBlockUse> m_aBlockUses;
	// Parallel to the map's layers: whether a group has claimed the layer.
	array<bool> m_aLayerInGroup;
	// The points of all envelopes, from which each envelope gets its part.
	std::span<const CEnvPoint> m_Points;
	int64_t m_ContentSize = 0;

	// The item being parsed, for the error text.
	const char *m_pKind = "";
	int m_Position = 0;
};

bool CMapReader::CParser::Refuse(const char *pProblem)
{
	// Gives texts such as "layer 3 is cut short", with positions counted from 0 within the kind.
	str_format(m_pMap->m_aError, sizeof(m_pMap->m_aError), "%s %d %s", m_pKind, m_Position, pProblem);
	return false;
}

// Counts every use of shared data, since the editor makes a copy for each.
bool CMapReader::CParser::Spend(int64_t Size)
{
	// Two layers that name the same block of 300 MiB come to 600 and are refused, though the file
	// holds it once.
	m_ContentSize += Size;
	return m_ContentSize <= MAX_CONTENT_SIZE || Refuse("makes the map too large");
}

// Empty for an item that does not exist.
CMapReader::CParser::CItem CMapReader::CParser::Item(int Index) const
{
	const auto *pPayload = static_cast<const unsigned char *>(m_pFile->GetItem(Index, nullptr, nullptr));
	return {pPayload, static_cast<size_t>(m_pFile->ItemPayloadSize(Index))};
}

// The position within the type is also the index by which other items refer to the record, so
// pfnParse must keep exactly one record for each item or refuse the map.
bool CMapReader::CParser::ParseItems(int Type, const char *pKind, bool (CParser::*pfnParse)(CItem))
{
	int Start, Num;
	m_pFile->GetType(Type, &Start, &Num);
	m_pKind = pKind;
	for(m_Position = 0; m_Position < Num; m_Position++)
	{
		if(!(this->*pfnParse)(Item(Start + m_Position)))
			return false;
	}
	return true;
}

// The fields beyond a short item's end keep their values.
template<class T>
bool CMapReader::CParser::Copy(CItem Item, T *pRecord, size_t MinSize)
{
	if(Item.size() < MinSize)
		return Refuse("is cut short");
	// A longer item is accepted and its excess ignored, which is how ParseLayer() reads just the
	// head.
	mem_copy(pRecord, Item.data(), std::min(Item.size(), sizeof(T)));
	return true;
}

template<class T>
bool CMapReader::CParser::Keep(array<T> &aRecords, const T &Record)
{
	aRecords.add(Record);
	return Spend(sizeof(T));
}

template<class T>
bool CMapReader::CParser::LoadBlock(int Index, EBlockUse Use, int64_t Count, std::span<T> *pBlock)
{
	if(!m_aBlockUses.has_index(Index))
		return Refuse("refers to data that does not exist");
	if(m_aBlockUses[Index] != EBlockUse::NONE && m_aBlockUses[Index] != Use)
		return Refuse("refers to data of another kind");
	m_aBlockUses[Index] = Use;

	const int Size = m_pFile->LoadedDataSize(Index);
	// Divides instead of multiplying, because Count can be so large that its size in bytes would
	// overflow. A block of 1000 bytes has room for 250 tiles of 4 bytes.
	if(Count > Size / static_cast<int>(sizeof(T)))
		return Refuse("has less data than its size needs");
	// The whole block counts, not just the part that the record covers. This comes before the data
	// is requested, so a block that breaks the limit is never fetched.
	if(!Spend(Size))
		return false;

	void *pData = Use == EBlockUse::QUADS ? m_pFile->GetDataSwapped(Index) : m_pFile->GetData(Index);
	if(!pData)
		return Refuse("has damaged data");
	*pBlock = {static_cast<T *>(pData), static_cast<size_t>(Count)};
	return true;
}

bool CMapReader::CParser::Parse()
{
	const CItem Version = Item(m_pFile->FindItemIndex(MAPITEMTYPE_VERSION, 0));
	// A missing or short version item is no reason to refuse; the version then stays 0.
	if(Version.size() >= sizeof(CMapItemVersion))
		m_pMap->m_Version = reinterpret_cast<const CMapItemVersion *>(Version.data())->m_Version;

	int Start, Num;
	m_pFile->GetType(MAPITEMTYPE_ENVPOINTS, &Start, &Num);
	const CItem Points = Item(Num > 0 ? Start : -1);
	// Must be set before the envelopes are parsed. The division drops an incomplete point at the
	// end: 50 bytes make 2 points of 24.
	m_Points = {reinterpret_cast<const CEnvPoint *>(Points.data()), Points.size() / sizeof(CEnvPoint)};

	// Each kind refers only to those before it.
	return ParseItems(MAPITEMTYPE_IMAGE, "image", &CParser::ParseImage) &&
		ParseItems(MAPITEMTYPE_ENVELOPE, "envelope", &CParser::ParseEnvelope) &&
		ParseItems(MAPITEMTYPE_LAYER, "layer", &CParser::ParseLayer) &&
		ParseItems(MAPITEMTYPE_GROUP, "group", &CParser::ParseGroup);
}

bool CMapReader::CParser::ParseImage(CItem Item)
{
	CMapItemImage Stored;
	if(!Copy(Item, &Stored))
		return false;

	CMapImage Image = {.m_External = Stored.m_External != 0, .m_Width = Stored.m_Width, .m_Height = Stored.m_Height};
	const int MinSide = Image.m_External ? 0 : 1;
	// With sides of at most 16384, PixelDataSize() reaches at most 16384 * 16384 * 4 = 1073741824,
	// which fits an int.
	if(std::min(Image.m_Width, Image.m_Height) < MinSide ||
		std::max(Image.m_Width, Image.m_Height) > CMapImage::MAX_SIDE)
		return Refuse("has an impossible size");

	if(Stored.m_NameData != -1 && !ParseImageName(Stored.m_NameData, &Image))
		return false;
	// An external image leaves here with m_PixelData still at -1, whatever the item says.
	if(Image.m_External)
		return IsPlainFileName(Image.m_aName) ? Keep(m_pMap->m_aImages, Image) : Refuse("has no plain file name");

	Image.m_PixelData = Stored.m_PixelData;
	std::span<const unsigned char> Pixels;
	return LoadBlock(Image.m_PixelData, EBlockUse::PIXELS, Image.PixelDataSize(), &Pixels) &&
		Keep(m_pMap->m_aImages, Image);
}

bool CMapReader::CParser::ParseImageName(int Block, CMapImage *pImage)
{
	std::span<const char> Name;
	if(!LoadBlock(Block, EBlockUse::NAME, m_pFile->LoadedDataSize(Block), &Name))
		return false;
	// Must come before the copy, which reads up to the terminator and would otherwise run past the
	// block.
	if(std::ranges::find(Name, '\0') == Name.end())
		return Refuse("has a name without an end");
	str_copy(pImage->m_aName, Name.data());
	// The name is copied and no other kind of data may use this block, so no span is left pointing
	// into it.
	m_pFile->UnloadData(Block);
	return true;
}

bool CMapReader::CParser::ParseEnvelope(CItem Item)
{
	// Envelopes from before they had names end early, or have -1 where the name begins.
	CMapItemEnvelope Stored;
	if(!Copy(Item, &Stored, offsetof(CMapItemEnvelope, m_aName)))
		return false;

	CMapEnvelope Envelope;
	// A wrong count is adjusted rather than refused: 0 becomes 1, and 9 becomes 4.
	Envelope.m_Channels = std::clamp(Stored.m_Channels, 1, CEnvPoint::MAX_CHANNELS);
	if(Item.size() >= sizeof(Stored) && Stored.m_aName[0] != -1)
		UnpackText(Envelope.m_aName, Stored.m_aName);

	// Added in 64 bits, since the sum of two large fields would overflow an int. A range that does
	// not fit leaves the envelope without points but keeps it, so later indexes don't shift.
	const int64_t End = static_cast<int64_t>(Stored.m_StartPoint) + Stored.m_NumPoints;
	if(Stored.m_StartPoint >= 0 && Stored.m_NumPoints >= 0 && End <= std::ssize(m_Points))
		Envelope.m_Points = m_Points.subspan(Stored.m_StartPoint, Stored.m_NumPoints);
	return Spend(Envelope.m_Points.size_bytes()) && Keep(m_pMap->m_aEnvelopes, Envelope);
}

bool CMapReader::CParser::ParseLayer(CItem Item)
{
	CMapItemLayer Head;
	if(!Copy(Item, &Head))
		return false;

	CMapLayer Layer;
	Layer.m_Flags = Head.m_Flags;
	if(Head.m_Type == LAYERTYPE_TILES && !ParseTilemap(Item, &Layer))
		return false;
	if(Head.m_Type == LAYERTYPE_QUADS && !ParseQuads(Item, &Layer))
		return false;
	// Grows in step with the layers, as ParseGroup() uses one index for both. Layers of an unknown
	// type are kept as well, or the groups' ranges would shift.
	m_aLayerInGroup.add(false);
	return Keep(m_pMap->m_aLayers, Layer);
}

bool CMapReader::CParser::ParseTilemap(CItem Item, CMapLayer *pLayer)
{
	// Only the race layers need the last two words, and maps made without the race extension lack them.
	CMapItemLayerTilemap Stored;
	if(!Copy(Item, &Stored, offsetof(CMapItemLayerTilemap, m_TeleData)))
		return false;
	if(Stored.m_Width < 0 || Stored.m_Height < 0)
		return Refuse("has an impossible size");

	pLayer->m_TilemapVersion = Stored.m_Version;
	pLayer->m_TilemapFlags = Stored.m_Flags;
	// 65536 * 65536 is already too much for an int.
	const int64_t Count = static_cast<int64_t>(Stored.m_Width) * Stored.m_Height;
	// The flags are set by now, so CLayers still finds a game layer that has no tiles.
	if(Count == 0)
		return true;

	pLayer->m_Type = LAYERTYPE_TILES;
	pLayer->m_Image = ImageOrNone(Stored.m_Image);
	pLayer->m_Width = Stored.m_Width;
	pLayer->m_Height = Stored.m_Height;
	pLayer->m_Color = Stored.m_Color;

	// In a short item both indexes keep their default of -1 and so count as absent.
	const bool HasTele = (Stored.m_Flags & TILEMAPFLAG_TELE) && Stored.m_TeleData != -1;
	const bool HasSpeedup = (Stored.m_Flags & TILEMAPFLAG_SPEEDUP) && Stored.m_SpeedupData != -1;
	return LoadBlock(Stored.m_TileData, EBlockUse::TILES, Count, &pLayer->m_Tiles) &&
		(!HasTele || LoadBlock(Stored.m_TeleData, EBlockUse::TELE_TILES, Count, &pLayer->m_TeleTiles)) &&
		(!HasSpeedup || LoadBlock(Stored.m_SpeedupData, EBlockUse::SPEEDUP_TILES, Count, &pLayer->m_SpeedupTiles));
}

bool CMapReader::CParser::ParseQuads(CItem Item, CMapLayer *pLayer)
{
	CMapItemLayerQuads Stored;
	if(!Copy(Item, &Stored))
		return false;
	if(Stored.m_NumQuads < 0)
		return Refuse("has an impossible size");

	pLayer->m_Type = LAYERTYPE_QUADS;
	pLayer->m_Image = ImageOrNone(Stored.m_Image);
	return Stored.m_NumQuads == 0 ||
		LoadBlock(Stored.m_QuadData, EBlockUse::QUADS, Stored.m_NumQuads, &pLayer->m_Quads);
}

bool CMapReader::CParser::ParseGroup(CItem Item)
{
	constexpr size_t SIZE_WITHOUT_CLIPPING = offsetof(CMapItemGroup, m_UseClipping);
	CMapItemGroup Group;
	// Reads the older part alone first, because the version in it decides about the rest. Extra
	// bytes in an item of version 1 are thus not taken for clipping.
	if(!Copy(Item.first(std::min(Item.size(), SIZE_WITHOUT_CLIPPING)), &Group, SIZE_WITHOUT_CLIPPING))
		return false;
	if(Group.m_Version > CMapItemGroup::VERSION_WITHOUT_CLIPPING && !Copy(Item, &Group))
		return false;

	// The group keeps those of its layers that exist.
	const int NumLayers = m_pMap->m_aLayers.size();
	const int Start = std::clamp(Group.m_StartLayer, 0, NumLayers);
	// With 5 layers, a start of 3 and a count of 4 give an end of 5, so 2 layers remain. A start
	// of -2 with the same count keeps layers 0 and 1. A negative count ends at Start and gives
	// none.
	const int End = std::clamp(saturating_add(Group.m_StartLayer, Group.m_NumLayers), Start, NumLayers);
	Group.m_StartLayer = Start;
	Group.m_NumLayers = End - Start;

	// Otherwise a few bytes could have the same layers drawn, and copied, thousands of times.
	for(int i = Start; i < End; i++)
	{
		if(std::exchange(m_aLayerInGroup[i], true))
			return Refuse("shares a layer with another group");
	}
	return Keep(m_pMap->m_aGroups, Group);
}

bool CMapReader::Read(IDataFile *pFile)
{
	Clear();
	m_aError[0] = '\0';
	m_pFile = pFile;
	if(CParser(pFile, this).Parse())
		return true;
	// Drops the records parsed so far. Clear() leaves m_aError alone, so the reason outlasts it.
	Clear();
	return false;
}

void CMapReader::Clear()
{
	m_pFile = nullptr;
	m_Version = 0;
	m_aImages.clear();
	m_aEnvelopes.clear();
	m_aLayers.clear();
	m_aGroups.clear();
}

std::span<const CMapLayer> CMapReader::LayersOf(const CMapItemGroup &Group) const
{
	// Takes the range unchecked, so the group must be one of this reader's, whose range
	// ParseGroup() has clamped.
	return Layers().subspan(Group.m_StartLayer, Group.m_NumLayers);
}

const CMapEnvelope *CMapReader::FindEnvelope(int Index) const
{
	return m_aEnvelopes.has_index(Index) ? &m_aEnvelopes[Index] : nullptr;
}

std::span<const CEnvPoint> CMapReader::EnvelopePoints(int Index) const
{
	const CMapEnvelope *pEnvelope = FindEnvelope(Index);
	return pEnvelope ? pEnvelope->m_Points : std::span<const CEnvPoint>();
}

std::span<const unsigned char> CMapReader::Pixels(const CMapImage &Image) const
{
	const auto *pPixels = static_cast<const unsigned char *>(m_pFile->GetData(Image.m_PixelData));
	// Parsing made sure that the block holds this many bytes. If it can't be had now, the span is
	// empty.
	return {pPixels, pPixels ? static_cast<size_t>(Image.PixelDataSize()) : 0};
}

void CMapReader::ReleasePixels(const CMapImage &Image) const
{
	// Images may share a pixel block, and then this ends the spans of all of them.
	m_pFile->UnloadData(Image.m_PixelData);
}
