/*
 * Turns network messages from the server into changes of client state. OnMessage unpacks a message
 * and hands it first to the components in m_All and then to HandleMessage, which updates emoticons
 * and race times or plays a sound. Extra projectiles and tuning take a shorter path, with readers
 * of their own.
 */
#include "game/client/game_client.h"

#include "game/client/components/items.h"
#include "game/client/components/sounds.h"
#include "game/client/finish_line.h"

void CGameClient::OnMessage(int MsgId, CUnpacker *pUnpacker)
{
	// These two are read directly, and no component sees them.
	if(MsgId == NETMSGTYPE_SV_EXTRAPROJECTILE)
		return ReadExtraProjectiles(pUnpacker);
	if(MsgId == NETMSGTYPE_SV_TUNEPARAMS)
		return ReadTuning(pUnpacker);

	const void *pRawMsg = m_NetObjHandler.SecureUnpackMsg(MsgId, pUnpacker);
	if(!pRawMsg)
	{
		m_pConsole->Printf(IConsole::LEVEL_INFO, "client", "dropped weird message '%s' (%d), failed on '%s'",
			CNetObjHandler::GetMsgName(MsgId), MsgId, m_NetObjHandler.FailedMsgOn());
		return;
	}
	// The components go first: the finish feed compares with the race time as it was.
	for(CComponent *pComponent : m_All.All())
		pComponent->OnMessage(MsgId, pRawMsg);
	HandleMessage(MsgId, pRawMsg);
}

void CGameClient::ReadExtraProjectiles(CUnpacker *pUnpacker)
{
	for(int Count = pUnpacker->GetInt(); Count > 0; Count--)
	{
		const auto Next = [pUnpacker] { return pUnpacker->GetInt(); };
		// Braces evaluate their items from left to right, which function arguments do not promise,
		// so the fields are filled in wire order. Count comes from the packet: if it claims three
		// but two arrive whole, those two are kept and the error ends the loop.
		const CNetObj_Projectile Projectile = {Next(), Next(), Next(), Next(), Next(), Next()};
		if(pUnpacker->Error())
			return;
		m_pItems->AddExtraProjectile(&Projectile);
	}
}

void CGameClient::ReadTuning(CUnpacker *pUnpacker)
{
	// Read into a copy first, so that a packet that fails halfway leaves m_Tuning as it was.
	CTuningParams Tuning;
	for(int32_t &Value : Tuning.m_aStored)
		Value = pUnpacker->GetInt();
	if(pUnpacker->Error())
		return;
	m_Tuning = Tuning;
	m_ServerMode = SERVERMODE_PURE; // until the next snapshot judges it
}

void CGameClient::HandleMessage(int MsgId, const void *pRawMsg)
{
	if(MsgId == NETMSGTYPE_SV_READYTOENTER)
		m_pClient->EnterGame();
	else if(const auto *pEmoticon = MessageAs<CNetMsg_Sv_Emoticon>(MsgId, pRawMsg))
	{
		m_aClients[pEmoticon->m_ClientID].m_Emoticon = pEmoticon->m_Emoticon;
		m_aClients[pEmoticon->m_ClientID].m_EmoticonStart = m_pClient->m_CurGameTick;
	}
	else if(const auto *pSound = MessageAs<CNetMsg_Sv_SoundGlobal>(MsgId, pRawMsg))
		PlayGlobalSound(pSound->m_SoundID);
	else if(const auto *pTime = MessageAs<CNetMsg_Sv_PlayerTime>(MsgId, pRawMsg))
		m_aClients[pTime->m_ClientID].m_RaceTime = static_cast<float>(pTime->m_Time) / 1000.0f;
	else if(const std::optional<CFinishLine> Finish = FinishLineOf(MsgId, pRawMsg))
	{
		// A race time of 0 means none is known. With 31.5 stored, a finish of 30.2 replaces it and
		// one of 33.0 does not; a name that is not found gives a negative id and is skipped.
		const int Id = FindClientByName(Finish->m_aName);
		if(Id >= 0 && (m_aClients[Id].m_RaceTime == 0.0f || m_aClients[Id].m_RaceTime > Finish->Time()))
			m_aClients[Id].m_RaceTime = Finish->Time();
	}
}

void CGameClient::PlayGlobalSound(int SoundID)
{
	if(m_SuppressEvents)
		return;
	// Announcements must not drown each other.
	if(SoundID >= SOUND_CTF_DROP && SoundID <= SOUND_CTF_CAPTURE)
		m_pSounds->Enqueue(SoundID);
	else
		m_pSounds->Play(CSounds::CHN_GLOBAL, SoundID, 1.0f, {});
}
