#include "game/client/evolve.h"

#include "game/character_core.h"

// A tick costs in proportion to the speed, so the way is limited as well as the time. It allows a free fall throughout.
static constexpr int MAX_TICKS = 10 * SERVER_TICK_SPEED;
static constexpr float MAX_DISTANCE = 100000.0f;

void Evolve(CNetObj_Character *pCharacter, int Tick, const CCollision *pCollision)
{
	CWorldCore World;
	CCharacterCore Core;
	Core.Init(&World, pCollision);
	Core.Read(pCharacter);

	const int LastTick = std::min(Tick, saturating_add(pCharacter->m_Tick, MAX_TICKS));
	for(float Distance = 0.0f; pCharacter->m_Tick < LastTick && Distance < MAX_DISTANCE; pCharacter->m_Tick++)
	{
		Core.Tick(false);
		Distance += length(Core.m_Vel);
		Core.Move();
		Core.Quantize();
	}
	Core.Write(pCharacter);
}
