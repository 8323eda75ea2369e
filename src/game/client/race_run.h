// What the components that follow the local player's run have in common: how it begins and ends, and how its
// recording takes the place of the last best one.
#pragma once

#include <optional>

class CGameClient;
class IStorage;

enum ERaceState
{
	RACE_IDLE,
	RACE_STARTED,
	RACE_FINISHED,
};

// Whether the local character is at the other team's flag stand on a fast-capture server.
bool IsAtFastCapStart(const CGameClient &Game);

// For a component's OnMessage.
bool IsOwnDeath(const CGameClient &Game, int MsgId, const void *pRawMsg);
// The time in seconds, if the message announces a finish under exactly the local player's name.
std::optional<float> OwnFinishTime(const CGameClient &Game, int MsgId, const void *pRawMsg);

// Gives a completely written recording its final name, and only then removes the one it has beaten, whose name may be
// the same or empty. So the best run is on the disk at every moment. False, with nothing changed, on failure.
bool ReplaceBestRun(IStorage *pStorage, const char *pTemporary, const char *pFinal, const char *pBeaten);
