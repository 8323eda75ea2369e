/*
 * Answers the client engine's callbacks by noting them, and moves a connection forward: it sends
 * start info once connected and enters the game when the server says it is ready. OnConsoleInit
 * has to come first, as it fetches m_pClient.
 */
#include "support/client/probe_game_client.h"

#include "engine/message.h"
#include "game/tables/net_obj_handler.h"

#include <algorithm>

void CProbeGameClient::OnInit()
{
	for(int Type = 0; Type < NUM_NETOBJTYPES; Type++)
		m_pClient->SnapSetStaticsize(Type, CNetObjHandler::GetObjSize(Type));
}

void CProbeGameClient::OnNewSnapshot()
{
	m_SnapshotTicks.push_back(m_pClient->m_CurGameTick);
	if(m_OnNewSnapshot)
		m_OnNewSnapshot();
}

const char *CProbeGameClient::OnConnected()
{
	m_NumConnected++;
	if(!m_pRefusal && m_IntroducesItself)
	{
		CMsgPacker Msg(CNetMsg_Cl_StartInfo::TYPE);
		CNetMsg_Cl_StartInfo{"probe", "", -1, "default", 0, 0, 0}.Pack(&Msg);
		m_pClient->SendMsg(&Msg, MSGFLAG_VITAL | MSGFLAG_FLUSH);
	}
	return m_pRefusal;
}

void CProbeGameClient::OnMessage(int MsgID, CUnpacker *)
{
	m_Messages.push_back(MsgID);
	if(MsgID == CNetMsg_Sv_ReadyToEnter::TYPE)
		m_pClient->EnterGame();
}

int CProbeGameClient::OnSnapInput(int *pData)
{
	std::ranges::copy(m_Input, pData);
	// The size is in bytes: ten values give 40 where an int has four.
	return static_cast<int>(m_Input.size() * sizeof(int));
}
