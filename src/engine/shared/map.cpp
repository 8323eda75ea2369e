/*
 * Implements the map interface as a thin layer over a data file reader: apart from Load, which
 * first finds the storage, the methods pass straight through, so indexes, types and IDs are those
 * of the data file.
 */
#include "engine/map.h"

#include "engine/shared/data_file.h"
#include "engine/storage.h"

namespace
{
class CMap final : public IEngineMap
{
public:
	bool Load(const char *pFilename) override
	{
		// Storage is asked for at each load and not kept. Without it the load fails before the
		// file is touched.
		IStorage *pStorage = Kernel()->RequestInterface<IStorage>();
		return pStorage && m_File.Open(pStorage, pFilename, IStorage::TYPE_ALL);
	}
	bool IsLoaded() const override { return m_File.IsOpen(); }
	void Unload() override { m_File.Close(); }
	unsigned Crc() const override { return m_File.Crc(); }

	void *GetData(int Index) override { return m_File.GetData(Index); }
	void *GetDataSwapped(int Index) override { return m_File.GetDataSwapped(Index); }
	void UnloadData(int Index) override { m_File.UnloadData(Index); }
	void *GetItem(int Index, int *pType, int *pID) override { return m_File.GetItem(Index, pType, pID); }
	void GetType(int Type, int *pStart, int *pNum) const override { m_File.GetType(Type, pStart, pNum); }
	void *FindItem(int Type, int ID) override { return m_File.FindItem(Type, ID); }
	int NumItems() const override { return m_File.NumItems(); }
	int NumData() const override { return m_File.NumData(); }
	int FindItemIndex(int Type, int ID) const override { return m_File.FindItemIndex(Type, ID); }
	int ItemPayloadSize(int Index) const override { return m_File.ItemPayloadSize(Index); }
	int LoadedDataSize(int Index) const override { return m_File.LoadedDataSize(Index); }

private:
	CDataFileReader m_File;
};
} // namespace

// The caller owns the map. Load calls Kernel(), so the map needs its kernel before it can load.
std::unique_ptr<IEngineMap> CreateEngineMap()
{
	return std::make_unique<CMap>();
}
