// The ghost files of the current map, fastest first, as the menus' ghost page offers them. One of them may be the
// player's own best run, which is shown without being asked for and which a faster run replaces.
#pragma once

#include "base/tl/sorted_array.h"
#include "engine/shared/protocol.h"

class CGhost;
class IStorage;

class CGhostList
{
public:
	struct CGhostItem
	{
		char m_aFilename[256] = ""; // inside "ghosts"; empty for a run that exists only in memory
		char m_aPlayer[MAX_NAME_LENGTH] = "";
		float m_Time = 0.0f; // in seconds
		bool m_Active = false; // loaded and shown
		int m_ID = 0; // the ghost component knows it by this

		bool IsOwn() const;
		bool operator<(const CGhostItem &Other) const { return m_Time < Other.m_Time; }
	};

	// Lists the folder anew and loads the player's own best ghost.
	void Populate(IStorage *pStorage, CGhost *pGhost);

	// A finish changes the list, so keep no pointer into it beyond the frame.
	const sorted_array<CGhostItem> &Items() const { return m_aItems; }
	// Null when the player has no run on this map.
	const CGhostItem *OwnGhost() const;

	// Loads an inactive entry or unloads an active one. Does nothing for an index outside the list.
	void Toggle(int Index, CGhost *pGhost);
	// For a new best run, which the ghost component already holds. Its entry replaces the own one.
	void SetOwnGhost(const char *pFilename, float Time);

private:
	static int GhostlistFetchCallback(const char *pName, int IsDir, int StorageType, void *pUser);

	sorted_array<CGhostItem> m_aItems;
};
