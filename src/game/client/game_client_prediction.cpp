/*
 * Runs the game ahead of the server, so that the local player's inputs show before the answer
 * comes. OnPredict fills a temporary world from the snapshot and steps it with PredictTick up to
 * the client's predicted tick, keeping the last two states of the local character. Ticks reached
 * for the first time also play sounds, and in debug mode a repeated tick is compared with its
 * earlier result.
 */
#include "game/client/game_client.h"

#include "base/mem.h"
#include "engine/shared/config.h"
#include "game/client/components/sounds.h"

#include <array>
#include <bit>

// Starts from the current snapshot every time, and replays the inputs that the server has not yet answered.
void CGameClient::OnPredict()
{
	if(!m_Snap.m_pLocalCharacter)
		return;
	if(m_Snap.IsPaused())
	{
		m_PredictedChar.Read(m_Snap.m_pLocalCharacter);
		m_PredictedPrevChar.Read(m_Snap.m_pLocalPrevCharacter);
		return;
	}

	CWorldCore World;
	World.m_Tuning = m_Tuning;
	for(int Id = 0; Id < MAX_CLIENTS; Id++)
	{
		if(!m_Snap.m_aCharacters[Id].m_Active)
			continue;
		CCharacterCore &Core = m_aClients[Id].m_Predicted;
		Core.Init(&World, &m_Collision);
		Core.Read(&m_Snap.m_aCharacters[Id].m_Cur);
		World.m_apCharacters[Id] = &Core;
	}

	const CCharacterCore OldPrevChar = m_PredictedPrevChar;
	const CCharacterCore OldChar = m_PredictedChar;
	// A reference, not a copy: PredictTick changes the core behind it, so reading it before and
	// after gives the two states. From game tick 100 to predicted tick 103 the loop runs 101, 102
	// and 103, and ends with 102 in m_PredictedPrevChar and 103 in m_PredictedChar.
	const CCharacterCore &Local = LocalClient()->m_Predicted;
	for(int Tick = m_pClient->m_CurGameTick; Tick < m_pClient->m_PredTick;)
	{
		m_PredictedPrevChar = Local;
		PredictTick(World, ++Tick);
		m_PredictedChar = Local;
		// Replayed ticks must stay silent, or one jump would sound again on later calls.
		if(Tick > m_LastNewPredictedTick)
		{
			m_LastNewPredictedTick = Tick;
			m_NewPredictedTick = true;
			PlayPredictedSounds(Local);
		}
	}

	// Old and new states can be compared only if both belong to the same tick.
	if(g_Config.m_Debug && g_Config.m_ClPredict && m_PredictedTick == m_pClient->m_PredTick)
		ReportPredictionError(OldPrevChar, OldChar);
	m_PredictedTick = m_pClient->m_PredTick;
}

// The other players' inputs are unknown, so they carry on as they were.
void CGameClient::PredictTick(CWorldCore &World, int Tick)
{
	for(int Id = 0; Id < MAX_CLIENTS; Id++)
	{
		CCharacterCore *pCore = World.m_apCharacters[Id];
		if(!pCore)
			continue;
		const bool IsLocal = Id == m_Snap.m_LocalClientID;
		pCore->m_Input = {};
		if(const int *pInput = IsLocal ? m_pClient->GetInput(Tick) : nullptr)
			mem_copy(&pCore->m_Input, pInput, sizeof(pCore->m_Input));
		pCore->Tick(IsLocal);
	}
	// Moving waits until all cores have ticked; otherwise a later id would tick in a world where
	// earlier ids had already moved.
	for(CCharacterCore *pCore : World.m_apCharacters)
	{
		if(!pCore)
			continue;
		pCore->Move();
		pCore->Quantize();
	}
}

// The server does not send these back to the player who caused them.
void CGameClient::PlayPredictedSounds(const CCharacterCore &Core)
{
	static constexpr std::pair<int, int> SOUND_OF_EVENT[] = {
		{COREEVENT_GROUND_JUMP, SOUND_PLAYER_JUMP},
		{COREEVENT_HOOK_ATTACH_GROUND, SOUND_HOOK_ATTACH_GROUND},
		{COREEVENT_HOOK_HIT_NOHOOK, SOUND_HOOK_NOATTACH},
	};
	for(const auto &[Event, Sound] : SOUND_OF_EVENT)
	{
		if(Core.m_TriggeredEvents & Event)
			m_pSounds->PlayAndRecord(CSounds::CHN_WORLD, Sound, 1.0f, Core.m_Pos);
	}
}

static auto NetworkFields(const CCharacterCore &Core)
{
	// The comparison uses the network form, so a difference that Write does not keep is no error.
	CNetObj_CharacterCore Record;
	Core.Write(&Record);
	return std::bit_cast<std::array<int32_t, sizeof(Record) / sizeof(int32_t)>>(Record);
}

// A tick that comes out differently the second time was corrected by a snapshot.
void CGameClient::ReportPredictionError(const CCharacterCore &OldPrevChar, const CCharacterCore &OldChar) const
{
	const auto aOld = NetworkFields(OldChar);
	const auto aNew = NetworkFields(m_PredictedChar);
	if(aOld == aNew)
		return;
	const auto aOldPrev = NetworkFields(OldPrevChar);
	const auto aNewPrev = NetworkFields(m_PredictedPrevChar);
	m_pConsole->Print(IConsole::LEVEL_DEBUG, "client", "prediction error");
	for(int i = 0; i < std::ssize(aOld); i++)
	{
		if(aOld[i] != aNew[i])
			m_pConsole->Printf(IConsole::LEVEL_DEBUG, "client", "    %d %d %d  (%d %d)", i, aOld[i], aNew[i],
				aOldPrev[i], aNewPrev[i]);
	}
}
