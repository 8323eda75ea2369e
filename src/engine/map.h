// Read access to a map file: small typed items, and data blocks that the items refer to by index. The container is
// checked when it is opened; what the items and blocks say is not.
#pragma once

#include "engine/kernel.h"

// What the running game's map and a file opened with CDataFileReader have in common.
class IDataFile
{
public:
	virtual ~IDataFile() = default;

	// Loads the block on first use and keeps it until UnloadData. Null for a bad index or a damaged block.
	virtual void *GetData(int Index) = 0;
	// For blocks of 32-bit words, which are stored little-endian.
	virtual void *GetDataSwapped(int Index) = 0;
	virtual void UnloadData(int Index) = 0;

	// The item's payload, aligned for 32-bit words; null for a bad index. Either out-pointer may be null.
	virtual void *GetItem(int Index, int *pType, int *pID) = 0;
	// The items of one type are consecutive. Gives 0 and 0 when there are none.
	virtual void GetType(int Type, int *pStart, int *pNum) const = 0;
	virtual void *FindItem(int Type, int ID) = 0;
	virtual int NumItems() const = 0;
	virtual int NumData() const = 0;

	// The index of the item that FindItem gives, or -1.
	virtual int FindItemIndex(int Type, int ID) const = 0;
	// How many bytes GetItem's result points at; 0 for a bad index.
	virtual int ItemPayloadSize(int Index) const = 0;
	// How many bytes GetData's result points at when it is not null, known without loading; 0 for a bad index.
	virtual int LoadedDataSize(int Index) const = 0;
};

class IMap : public IInterface, public IDataFile
{
public:
	static constexpr const char *INTERFACE_NAME = "map";
};

class IEngineMap : public IMap
{
public:
	static constexpr const char *INTERFACE_NAME = "enginemap";

	// Searches every storage path. After a failure the previous map is still loaded.
	virtual bool Load(const char *pFilename) = 0;
	virtual bool IsLoaded() const = 0;
	virtual void Unload() = 0;
	// The CRC-32 of the whole file; 0xFFFFFFFF without a map.
	virtual unsigned Crc() const = 0;
};

std::unique_ptr<IEngineMap> CreateEngineMap();
