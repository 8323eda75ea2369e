#include "game/client/components/ghost.h"

#include "base/log.h"
#include "base/str.h"
#include "engine/shared/config.h"
#include "engine/shared/file_name.h"
#include "engine/shared/ghost_reader.h"
#include "engine/shared/ghost_recorder.h"
#include "game/client/components/menus.h"
#include "game/packed_text.h"

static constexpr char FOLDER[] = "ghosts/";

// A server can make the ticks leap by any amount, and must not get a sample for each.
static constexpr int MAX_SAMPLES_PER_FRAME = 2 * SERVER_TICK_SPEED;
static constexpr float MAX_RUNNING_SPEED = 4000.0f; // in world units per second

void CGhost::OnConsoleInit()
{
	Console()->Register("gplay", "", CONFLAG_CLIENT, ConGPlay, this, "");
}

void CGhost::ConGPlay(IConsole::IResult *, void *pUserData)
{
	static_cast<CGhost *>(pUserData)->StartRender();
}

void CGhost::OnReset()
{
	// The recorder knows best what to remove, since the player may have changed names during the run.
	if(Client()->GhostIsRecording())
	{
		StopRecord(0.0f);
		Storage()->RemoveFile(Client()->GhostRecorder_Filename(), IStorage::TYPE_SAVE);
	}
	// This one may have been left by a client that was killed.
	char aTemporary[IStorage::MAX_PATH_LENGTH];
	CGhostRecorder::TemporaryName(
		aTemporary, Client()->GetCurrentMap(), Client()->GetCurrentMapCrc(), g_Config.m_PlayerName);
	dbg_msg("test", "%s", aTemporary);
	Storage()->RemoveFile(aTemporary, IStorage::TYPE_SAVE);

	m_Rendering = false;
	m_StartRenderTick = -1;
	m_RaceState = RACE_IDLE;
	m_NewRecord = false;
	m_LastPos.reset();
	m_CurGhost.m_Path.clear();
}

void CGhost::OnMapLoad()
{
	OnReset();
	m_DeathTick.reset();
	m_BestTime.reset();
	m_aGhosts.clear();
	m_pClient->m_pMenus->GhostlistPopulate();
}

bool CGhost::IsEnabled() const
{
	return m_pClient->m_IsRace && g_Config.m_ClRaceGhost;
}

void CGhost::OnRender()
{
	if(!IsEnabled())
	{
		// The end of this run would go unnoticed, and the next be taken for its continuation.
		if(m_RaceState != RACE_IDLE)
			OnReset();
		return;
	}
	ForgetDeath();

	// The finish comes first: where it touches the start line, the next run would wipe out the one just finished.
	if(m_RaceState == RACE_FINISHED)
		FinishRun();
	if(m_RaceState == RACE_STARTED && m_pClient->m_NewPredictedTick)
		RecordNewTicks();
	if(m_RaceState == RACE_IDLE && IsAtStart())
		StartRun();
	m_LastPos = Snap().m_pLocalCharacter ? std::optional(m_pClient->m_LocalCharacterPos) : std::nullopt;
	if(m_Rendering)
		RenderGhosts();
}

void CGhost::OnMessage(int MsgId, const void *pRawMsg)
{
	if(!IsEnabled() || Snap().m_SpecInfo.m_Active || m_RaceState == RACE_FINISHED)
		return;

	if(IsOwnDeath(*m_pClient, MsgId, pRawMsg))
	{
		OnReset();
		m_DeathTick = Client()->m_CurGameTick;
	}
	else if(const std::optional<float> Time = OwnFinishTime(*m_pClient, MsgId, pRawMsg);
			Time && m_RaceState == RACE_STARTED)
	{
		m_RaceState = RACE_FINISHED;
		m_NewRecord = !m_BestTime || *Time < *m_BestTime;
		if(m_NewRecord)
			m_BestTime = Time;
	}
}

// A server that brings the character back at once gets its start noticed a second late.
void CGhost::ForgetDeath()
{
	if(m_DeathTick &&
		(!Snap().m_pLocalCharacter ||
			Client()->m_CurGameTick > saturating_add(*m_DeathTick, Client()->m_GameTickSpeed)))
		m_DeathTick.reset();
}

bool CGhost::IsAtStart() const
{
	// Without a character, the positions are those of its last moment.
	if(!Snap().m_pLocalCharacter || m_DeathTick)
		return false;
	const vec2 Pos = m_pClient->m_LocalCharacterPos;
	const auto CrossesLine = [&](vec2 From) {
		return Collision()->GetCollisionRace(Collision()->GetIndex(From, Pos)) == TILE_START;
	};
	// A slow frame can take the character right over the line. But it may also have been put somewhere else.
	const bool RanHere = m_LastPos && distance(*m_LastPos, Pos) < MAX_RUNNING_SPEED * Client()->m_RenderFrameTime;
	return CrossesLine(m_pClient->m_PredictedPrevChar.m_Pos) || (RanHere && CrossesLine(*m_LastPos)) ||
		IsAtFastCapStart(*m_pClient);
}

void CGhost::StartRun()
{
	m_RaceState = RACE_STARTED;
	StartRender();
	StartRecord();
	RecordNewTicks();
}

void CGhost::FinishRun()
{
	if(m_NewRecord)
	{
		Unload(OWN_ID);
		m_aGhosts.add(m_CurGhost);
		Save(StopRecord(*m_BestTime));
	}
	OnReset();
}

void CGhost::StartRecord()
{
	const auto *pInfo = m_pClient->FindObject<CNetObj_ClientInfo>(IClient::SNAP_CURRENT, Snap().m_LocalClientID);
	CNetObj_ClientInfo &Info = m_CurGhost.m_Info;
	if(pInfo)
		Info = *pInfo;
	else
	{
		Info = {};
		PackText(Info.m_aName, "");
		PackText(Info.m_aSkin, "");
	}
	m_CurGhost.m_Path.clear();

	if(!g_Config.m_ClRaceSaveGhost)
		return;
	char aSkinName[MAX_SKIN_LENGTH];
	UnpackText(aSkinName, Info.m_aSkin);
	Client()->GhostRecorder_Start(aSkinName, Info.m_UseCustomColor, Info.m_ColorBody, Info.m_ColorFeet);
}

// True when there is now a file that holds the whole run.
bool CGhost::StopRecord(float Time)
{
	return Client()->GhostRecorder_Stop(Time);
}

CGhost::CGhostCharacter CGhost::GetGhostCharacter(const CNetObj_Character &Character)
{
	return {Character.m_X, Character.m_Y, Character.m_VelX, Character.m_VelY, Character.m_Angle, Character.m_Direction,
		Character.m_Weapon, Character.m_HookState, Character.m_HookX, Character.m_HookY, Character.m_AttackTick};
}

// A ghost is played at a sample per tick. The ticks that a slow frame has passed over are filled in along a straight
// line, or the ghost would be faster than the run was.
void CGhost::RecordNewTicks()
{
	if(!Snap().m_pLocalCharacter)
		return;
	CNetObj_Character Character = *Snap().m_pLocalCharacter;
	m_pClient->m_PredictedChar.Write(&Character);
	const CGhostCharacter Newest = GetGhostCharacter(Character);

	const array<CGhostCharacter> &Path = m_CurGhost.m_Path;
	const int NumTicks = saturating_sub(Client()->m_PredTick, m_LastSampleTick);
	for(int Left = Path.empty() ? 0 : std::min(NumTicks, MAX_SAMPLES_PER_FRAME); Left > 1; Left--)
	{
		const vec2 Pos = MixPositions(Path[Path.size() - 1], Newest, 1.0f / static_cast<float>(Left));
		CGhostCharacter Sample = Newest;
		Sample.m_X = round_to_int(Pos.x);
		Sample.m_Y = round_to_int(Pos.y);
		AddInfos(Sample);
	}
	if(Path.empty() || NumTicks > 0)
	{
		AddInfos(Newest);
		m_LastSampleTick = Client()->m_PredTick;
	}
}

void CGhost::AddInfos(const CGhostCharacter &Sample)
{
	m_CurGhost.m_Path.add(Sample);
	if(Client()->GhostIsRecording())
		Client()->GhostRecorder_AddInfo(&Sample);
}

// A run that can't be stored is still the one to beat, until the map is left. The last stored one then returns.
void CGhost::Save(bool FileIsComplete)
{
	CGhostList &List = m_pClient->m_pMenus->m_GhostList;
	char aBeaten[IStorage::MAX_PATH_LENGTH] = "";
	if(const CGhostList::CGhostItem *pOwn = List.OwnGhost(); pOwn && pOwn->m_aFilename[0])
		str_format(aBeaten, sizeof(aBeaten), "%s%s", FOLDER, pOwn->m_aFilename);

	char aFinal[IStorage::MAX_PATH_LENGTH];
	str_format(aFinal, sizeof(aFinal), "ghosts/%s_%s_%.3f_%08x.gho", Client()->GetCurrentMap(),
		CFileSafeName(g_Config.m_PlayerName).m_aText, *m_BestTime, static_cast<unsigned>(Client()->GetCurrentMapCrc()));

	const bool Stored =
		FileIsComplete && ReplaceBestRun(Storage(), Client()->GhostRecorder_Filename(), aFinal, aBeaten);
	if(Stored)
		dbg_msg("test", "%s", aFinal);
	else
		Storage()->RemoveFile(Client()->GhostRecorder_Filename(), IStorage::TYPE_SAVE);
	List.SetOwnGhost(Stored ? aFinal + str_length(FOLDER) : "", *m_BestTime);
}

bool CGhost::GetHeader(const char *pFilename, CGhostReader *pReader) const
{
	char aPath[IStorage::MAX_PATH_LENGTH];
	str_format(aPath, sizeof(aPath), "%s%s", FOLDER, pFilename);
	return pReader->Open(
		Storage(), aPath, IStorage::TYPE_SAVE, Client()->GetCurrentMap(), Client()->GetCurrentMapCrc());
}

bool CGhost::GetInfo(const char *pFilename, IGhostRecorder::CGhostHeader *pHeader) const
{
	CGhostReader Reader;
	const bool Valid = GetHeader(pFilename, &Reader);
	*pHeader = Reader.Header();
	return Valid;
}

bool CGhost::Load(const char *pFilename, int Id)
{
	CGhostReader Reader;
	if(!GetHeader(pFilename, &Reader))
		return false;
	const IGhostRecorder::CGhostHeader &Header = Reader.Header();
	if(Id == OWN_ID)
		m_BestTime = Header.m_Time;

	CGhostItem Ghost;
	Ghost.m_ID = Id;
	PackText(Ghost.m_Info.m_aName, Header.m_aOwner);
	PackText(Ghost.m_Info.m_aSkin, Header.m_aSkinName);
	Ghost.m_Info.m_UseCustomColor = Header.m_UseCustomColor;
	Ghost.m_Info.m_ColorBody = Header.m_ColorBody;
	Ghost.m_Info.m_ColorFeet = Header.m_ColorFeet;
	Ghost.m_Path = Reader.ReadSamples(Console());
	m_aGhosts.add(std::move(Ghost));
	return true;
}

void CGhost::Unload(int Id)
{
	CGhostItem *pGhost = std::ranges::find(m_aGhosts, Id, &CGhostItem::m_ID);
	if(pGhost == m_aGhosts.end())
		return;
	std::swap(*pGhost, m_aGhosts[m_aGhosts.size() - 1]);
	m_aGhosts.set_size(m_aGhosts.size() - 1);
}
