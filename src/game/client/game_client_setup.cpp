/*
 * Sets up the game client: it holds the client object and its components, fixes the order in which
 * they are called, and registers console commands. OnConsoleInit must run before OnInit, since it
 * fetches the engine interfaces and fills the component lists that OnInit uses. The render list
 * serves setup, resets and messages as well as drawing, while a separate list orders input. The
 * console callbacks at the end get the client object back through their user data pointer.
 */
#include "game/client/game_client.h"

#include "base/clock.h"
#include "engine/demo.h"
#include "engine/editor.h"
#include "engine/engine.h"
#include "engine/friends.h"
#include "engine/server_browser.h"
#include "engine/shared/config.h"
#include "engine/sound.h"
#include "engine/storage.h"
#include "engine/text_render.h"
#include "game/client/components/binds.h"
#include "game/client/components/broadcast.h"
#include "game/client/components/camera.h"
#include "game/client/components/chat.h"
#include "game/client/components/controls.h"
#include "game/client/components/country_flags.h"
#include "game/client/components/damage_ind.h"
#include "game/client/components/debug_hud.h"
#include "game/client/components/effects.h"
#include "game/client/components/emoticon.h"
#include "game/client/components/flow.h"
#include "game/client/components/game_console.h"
#include "game/client/components/ghost.h"
#include "game/client/components/hud.h"
#include "game/client/components/items.h"
#include "game/client/components/kill_messages.h"
#include "game/client/components/map_images.h"
#include "game/client/components/map_layers.h"
#include "game/client/components/menus.h"
#include "game/client/components/motd.h"
#include "game/client/components/name_plates.h"
#include "game/client/components/particles.h"
#include "game/client/components/players.h"
#include "game/client/components/race_demo.h"
#include "game/client/components/scoreboard.h"
#include "game/client/components/skins.h"
#include "game/client/components/sounds.h"
#include "game/client/components/spectator.h"
#include "game/client/components/time_messages.h"
#include "game/client/components/voting.h"
#include "game/localization.h"
#include "game/tables/content.h"

static CGameClient g_GameClient;

static CBinds gs_Binds;
static CBroadcast gs_Broadcast;
static CCamera gs_Camera;
static CChat gs_Chat;
static CControls gs_Controls;
static CCountryFlags gs_CountryFlags;
static CDamageInd gsDamageInd;
static CDebugHud gs_DebugHud;
static CEffects gs_Effects;
static CEmoticon gs_Emoticon;
static CFlow gs_Flow;
static CGameConsole gs_GameConsole;
static CGhost gs_Ghost;
static CHud gs_Hud;
static CItems gs_Items;
static CKillMessages gs_KillMessages;
static CMapImages gs_MapImages;
// One class serves both layers; the constructor argument tells them apart, and the render list
// puts items and players between them.
static CMapLayers gs_MapLayersBackGround(CMapLayers::TYPE_BACKGROUND);
static CMapLayers gs_MapLayersForeGround(CMapLayers::TYPE_FOREGROUND);
static CMenus gs_Menus;
static CMotd gs_Motd;
static CNamePlates gs_NamePlates;
static CParticles gs_Particles;
static CPlayers gs_Players;
static CRaceDemo gs_RaceDemo;
static CScoreboard gs_Scoreboard;
static CSkins gs_Skins;
static CSounds gs_Sounds;
static CSpectator gs_Spectator;
static CTimeMessages gs_TimeMessages;
static CVoting gs_Voting;

// The order of all events but input, and so the order of drawing.
static CComponent *const gs_apRenderOrder[] = {
	// These draw nothing, but prepare the frame.
	&gs_Skins,
	&gs_CountryFlags,
	&gs_MapImages,
	&gs_Effects,
	&gs_Particles,
	&gs_Binds,
	&gs_Controls,
	&gs_Camera,
	&gs_Sounds,
	&gs_Voting,
	&gs_Particles, // an oddity: the second update covers only the moment since the first
	&gs_RaceDemo,

	// The world, from back to front.
	&gs_MapLayersBackGround,
	&gs_Particles.m_RenderTrail,
	&gs_Items,
	&gs_Players,
	&gs_Ghost,
	&gs_MapLayersForeGround,
	&gs_Particles.m_RenderExplosions,
	&gs_NamePlates,
	&gs_Particles.m_RenderGeneral,
	&gsDamageInd,

	// The overlays.
	&gs_Hud,
	&gs_Spectator,
	&gs_Emoticon,
	&gs_KillMessages,
	&gs_TimeMessages,
	&gs_Chat,
	&gs_Broadcast,
	&gs_DebugHud,
	&gs_Scoreboard,
	&gs_Motd,
	&gs_Menus,
	&gs_GameConsole,
};

// The first to consume an event keeps it from the rest.
static CComponent *const gs_apInputOrder[] = {
	&CMenus::m_Binder,
	&gs_Binds.m_SpecialBinds,
	&gs_GameConsole,
	&gs_Chat,
	&gs_Motd,
	&gs_Menus,
	&gs_Spectator,
	&gs_Emoticon,
	&gs_Controls,
	&gs_Binds,
};

// The client can't run these. They are registered so that the remote console can complete and explain them.
static constexpr struct
{
	const char *m_pName;
	const char *m_pParams;
	const char *m_pHelp;
} SERVER_COMMANDS[] = {
	{"tune", "si", "Tune variable to value"},
	{"tune_reset", "", "Reset tuning"},
	{"tune_dump", "", "Dump tuning"},
	{"change_map", "?r", "Change map"},
	{"restart", "?i", "Restart in x seconds"},
	{"broadcast", "r", "Broadcast message"},
	{"say", "r", "Say in chat"},
	{"set_team", "ii", "Set team of player to team"},
	{"set_team_all", "i", "Set team of all players to team"},
	{"add_vote", "sr", "Add a voting option"},
	{"remove_vote", "s", "remove a voting option"},
	{"force_vote", "ss?r", "Force a voting option"},
	{"clear_votes", "", "Clears the voting options"},
	{"vote", "r", "Force a vote to yes/no"},
};

// A change to one of these makes the client send its player info again, through the chain set in
// OnConsoleInit. A new setting that belongs to that info must be listed here, or the server won't
// hear of it until something else sends the info.
static constexpr const char *PLAYER_VARIABLES[] = {"player_name", "player_clan", "player_country",
	"player_use_custom_color", "player_color_body", "player_color_feet", "player_skin"};

// Hands out the address of a static object: the caller must not delete it, and a second call
// returns the same client with its state.
IGameClient *CreateGameClient()
{
	return &g_GameClient;
}

// Appends, so calls go out in the order of adding. There is no check for duplicates: a component
// added twice takes two of the MAX_COMPONENTS places and is called twice.
void CGameClient::CStack::Add(CComponent *pComponent)
{
	dbg_assert(m_Num < MAX_COMPONENTS, "too many components");
	m_apComponents[m_Num++] = pComponent;
}

// Must come first in OnConsoleInit, because registering commands and setting up the UI use the
// pointers fetched here.
void CGameClient::RequestInterfaces()
{
	m_pEngine = Kernel()->RequestInterface<IEngine>();
	m_pClient = Kernel()->RequestInterface<IClient>();
	m_pGraphics = Kernel()->RequestInterface<IGraphics>();
	m_pTextRender = Kernel()->RequestInterface<ITextRender>();
	m_pSound = Kernel()->RequestInterface<ISound>();
	m_pInput = Kernel()->RequestInterface<IInput>();
	m_pConsole = Kernel()->RequestInterface<IConsole>();
	m_pStorage = Kernel()->RequestInterface<IStorage>();
	m_pDemoPlayer = Kernel()->RequestInterface<IDemoPlayer>();
	m_pDemoRecorder = Kernel()->RequestInterface<IDemoRecorder>();
	m_pServerBrowser = Kernel()->RequestInterface<IServerBrowser>();
	m_pEditor = Kernel()->RequestInterface<IEditor>();
	m_pFriends = Kernel()->RequestInterface<IFriends>();
}

void CGameClient::ListComponents()
{
	m_pGameConsole = &gs_GameConsole;
	m_pBinds = &gs_Binds;
	m_pParticles = &gs_Particles;
	m_pMenus = &gs_Menus;
	m_pSkins = &gs_Skins;
	m_pCountryFlags = &gs_CountryFlags;
	m_pFlow = &gs_Flow;
	m_pChat = &gs_Chat;
	m_pDamageInd = &gsDamageInd;
	m_pCamera = &gs_Camera;
	m_pControls = &gs_Controls;
	m_pEffects = &gs_Effects;
	m_pSounds = &gs_Sounds;
	m_pMotd = &gs_Motd;
	m_pMapImages = &gs_MapImages;
	m_pVoting = &gs_Voting;
	m_pRaceDemo = &gs_RaceDemo;
	m_pScoreboard = &gs_Scoreboard;
	m_pGhost = &gs_Ghost;
	m_pItems = &gs_Items;

	for(CComponent *pComponent : gs_apRenderOrder)
	{
		m_All.Add(pComponent);
		// The back pointer must be there before the first call to a component, which OnConsoleInit
		// makes soon after.
		pComponent->m_pClient = this;
	}
	for(CComponent *pComponent : gs_apInputOrder)
		m_Input.Add(pComponent);
}

// The callbacks are static functions, so this goes along as user data for them to cast back.
// Server commands get a null callback and no user data.
void CGameClient::RegisterCommands()
{
	m_pConsole->Register("team", "i", CONFLAG_CLIENT, ConTeam, this, "Switch team");
	m_pConsole->Register("kill", "", CONFLAG_CLIENT, ConKill, this, "Kill yourself");
	for(const auto &Command : SERVER_COMMANDS)
		m_pConsole->Register(Command.m_pName, Command.m_pParams, CONFLAG_SERVER, nullptr, nullptr, Command.m_pHelp);
}

// The steps build on each other: interfaces, then lists, then commands and drawing tools, and only
// then the components' own console setup, which may use all of them.
void CGameClient::OnConsoleInit()
{
	RequestInterfaces();
	ListComponents();
	RegisterCommands();
	m_UI.SetGraphics(m_pGraphics, m_pTextRender);
	m_RenderTools.Init(m_pGraphics, &m_UI);
	for(CComponent *pComponent : m_All.All())
		pComponent->OnConsoleInit();
	for(const char *pVariable : PLAYER_VARIABLES)
		m_pConsole->Chain(pVariable, ConchainSpecialInfoupdate, this);
}

void CGameClient::LoadFont()
{
	char aFullName[IStorage::MAX_PATH_LENGTH];
	// The file is opened just to learn whether it exists and to have the storage write its full
	// path to aFullName, which the text renderer needs. A missing file and a failed load end in
	// the same message, and startup goes on without setting a default font.
	const bool Found = io_ptr(m_pStorage->OpenFile("fonts/DejaVuSans.ttf", IO_READ, IStorage::TYPE_ALL, aFullName,
						   sizeof(aFullName))) != nullptr;
	if(CFont *pFont = Found ? m_pTextRender->LoadFont(aFullName) : nullptr)
		m_pTextRender->SetDefaultFont(pFont);
	else
		m_pConsole->Print(
			IConsole::LEVEL_STANDARD, "gameclient", "failed to load font. filename='fonts/DejaVuSans.ttf'");
}

void CGameClient::LoadImages()
{
	for(IMAGE &Image : g_pData->m_aImages)
	{
		Image.m_Id = m_pGraphics->LoadTexture(Image.m_pFilename, IStorage::TYPE_ALL, CImageInfo::FORMAT_AUTO, 0);
		// Redrawing after each texture keeps the loading screen moving.
		m_pMenus->RenderLoading();
	}
}

// The component loop counts down with an unsigned index and tests it before the decrement: three
// components give 2, 1, 0, and the loop stops without using a wrapped value. Menus stand second
// last in the render list, so just the game console is initialised before them.
void CGameClient::OnInit()
{
	const int64_t Start = time_get();
	g_Localization.Load(g_Config.m_ClLanguagefile, m_pStorage, m_pConsole);
	for(int Type = 0; Type < NUM_NETOBJTYPES; Type++)
		m_pClient->SnapSetStaticsize(Type, CNetObjHandler::GetObjSize(Type));
	LoadFont();

	// Backwards, so that the menus can show the loading screen while the others load.
	for(size_t i = m_All.All().size(); i-- > 0;)
		m_All.All()[i]->OnInit();
	LoadImages();
	// A second pass, so that a component's reset can count on all the others being initialised.
	for(CComponent *pComponent : m_All.All())
		pComponent->OnReset();

	m_pConsole->Printf(IConsole::LEVEL_DEBUG, "gameclient", "initialisation finished after %.2fms",
		static_cast<double>(time_get() - Start) * 1000 / time_freq());
}

void CGameClient::ConTeam(IConsole::IResult *pResult, void *pUserData)
{
	static_cast<CGameClient *>(pUserData)->SendSwitchTeam(pResult->GetInteger(0));
}

void CGameClient::ConKill(IConsole::IResult *, void *pUserData)
{
	static_cast<CGameClient *>(pUserData)->SendKill(-1);
}

void CGameClient::ConchainSpecialInfoupdate(
	IConsole::IResult *pResult, void *pUserData, IConsole::FCommandCallback pfnWrapped, void *pWrappedUserData)
{
	// The wrapped handler runs first, so that SendInfo sends the new value and not the old.
	pfnWrapped(pResult, pWrappedUserData);
	// Without an argument nothing was set, so there is nothing to send.
	if(pResult->NumArguments() > 0)
		static_cast<CGameClient *>(pUserData)->SendInfo(false);
}
