// Every configuration variable, in the order of registration and of the settings file. Whoever includes this list
// defines the three macros first; it undefines them again.
//
//   CONFIG_INT(member, name, default, minimum, maximum, flags, help)
//   CONFIG_STRING(member, name, default, array size, flags, help)
//   CONFIG_SECRET: a string that the console never prints
//
// Equal bounds mean no bounds, and a maximum of 0 means no upper bound. Nothing here reads the server's variables: they
// are listed so that the remote console can complete and explain them.
//
// clang-format off

// Game
CONFIG_INT(ClPredict, "cl_predict", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Predict client movements")
CONFIG_INT(ClNameplates, "cl_nameplates", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Show name plates")
CONFIG_INT(ClNameplatesAlways, "cl_nameplates_always", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Always show name plates disregarding of distance")
CONFIG_INT(ClNameplatesTeamcolors, "cl_nameplates_teamcolors", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Use team colors for name plates")
CONFIG_INT(ClNameplatesSize, "cl_nameplates_size", 50, 0, 100, CONFLAG_CLIENT | CONFLAG_SAVE, "Size of the name plates from 0 to 100%")
CONFIG_INT(ClAutoswitchWeapons, "cl_autoswitch_weapons", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Auto switch weapon on pickup")
CONFIG_INT(ClShowhud, "cl_showhud", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Show ingame HUD")
CONFIG_INT(ClShowfps, "cl_showfps", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Show ingame FPS counter")
CONFIG_INT(ClAirjumpindicator, "cl_airjumpindicator", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(ClThreadsoundloading, "cl_threadsoundloading", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Load sound files threaded")
CONFIG_INT(ClWarningTeambalance, "cl_warning_teambalance", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Warn about team balance")
CONFIG_INT(ClMouseDeadzone, "cl_mouse_deadzone", 300, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(ClMouseFollowfactor, "cl_mouse_followfactor", 60, 0, 200, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(ClMouseMaxDistance, "cl_mouse_max_distance", 800, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(EdShowkeys, "ed_showkeys", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(ClShowWelcome, "cl_show_welcome", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(ClMotdTime, "cl_motd_time", 10, 0, 100, CONFLAG_CLIENT | CONFLAG_SAVE, "How long to show the server message of the day")
CONFIG_STRING(ClVersionServer, "cl_version_server", "version.vellorium.invalid", 100, CONFLAG_CLIENT | CONFLAG_SAVE, "Server to use to check for new versions")
CONFIG_STRING(ClLanguagefile, "cl_languagefile", "", 255, CONFLAG_CLIENT | CONFLAG_SAVE, "What language file to use")

// Player appearance
CONFIG_INT(PlayerUseCustomColor, "player_use_custom_color", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Toggles usage of custom colors")
CONFIG_INT(PlayerColorBody, "player_color_body", 65408, 0, 16777215, CONFLAG_CLIENT | CONFLAG_SAVE, "Player body color")
CONFIG_INT(PlayerColorFeet, "player_color_feet", 65408, 0, 16777215, CONFLAG_CLIENT | CONFLAG_SAVE, "Player feet color")
CONFIG_STRING(PlayerSkin, "player_skin", "default", 24, CONFLAG_CLIENT | CONFLAG_SAVE, "Player skin")

// Menus
CONFIG_INT(UiPage, "ui_page", 5, 0, 9, CONFLAG_CLIENT | CONFLAG_SAVE, "Interface page")
CONFIG_INT(UiToolboxPage, "ui_toolbox_page", 0, 0, 2, CONFLAG_CLIENT | CONFLAG_SAVE, "Toolbox page")
CONFIG_STRING(UiServerAddress, "ui_server_address", "localhost:8303", 64, CONFLAG_CLIENT | CONFLAG_SAVE, "Interface server address")
CONFIG_INT(UiScale, "ui_scale", 100, 50, 150, CONFLAG_CLIENT | CONFLAG_SAVE, "Interface scale")
CONFIG_INT(UiColorHue, "ui_color_hue", 160, 0, 255, CONFLAG_CLIENT | CONFLAG_SAVE, "Interface color hue")
CONFIG_INT(UiColorSat, "ui_color_sat", 70, 0, 255, CONFLAG_CLIENT | CONFLAG_SAVE, "Interface color saturation")
CONFIG_INT(UiColorLht, "ui_color_lht", 175, 0, 255, CONFLAG_CLIENT | CONFLAG_SAVE, "Interface color lightness")
CONFIG_INT(UiColorAlpha, "ui_color_alpha", 228, 0, 255, CONFLAG_CLIENT | CONFLAG_SAVE, "Interface alpha")
CONFIG_INT(GfxNoclip, "gfx_noclip", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Disable clipping")

// Race
CONFIG_INT(ClAutoRaceRecord, "cl_auto_race_record", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Save the best demo of each race")
CONFIG_INT(ClDemoName, "cl_demo_name", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Save the playername within the demo")
CONFIG_INT(ClShowOthers, "cl_show_others", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Turn other players off in race")
CONFIG_INT(ClRenderSpeedmeter, "cl_render_speedmeter", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Render in game speedmeter")
CONFIG_INT(ClSpeedmeterAccel, "cl_speedmeter_accel", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Show acceleration")
CONFIG_INT(ClShowCheckpointDiff, "cl_show_checkpoint_diff", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Show checkpoint diff")
CONFIG_INT(ClShowRecords, "cl_show_records", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Show records")
CONFIG_INT(ClShowServerRecord, "cl_show_server_record", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Show server record")
CONFIG_INT(ClRaceGhost, "cl_race_ghost", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Enable ghost")
CONFIG_INT(ClRaceSaveGhost, "cl_race_save_ghost", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Save ghost")
CONFIG_INT(ClGhostNameplates, "cl_ghost_nameplates", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Show ghost nameplates")
CONFIG_INT(ClGhostNameplatesAlways, "cl_ghost_nameplates_always", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Always show ghost nameplats disregarding of distance")
CONFIG_SECRET(ClApiToken, "cl_api_token", "", 25, CONFLAG_CLIENT | CONFLAG_SAVE, "Api token for webapp")

// Server: game rules
CONFIG_INT(SvWarmup, "sv_warmup", 0, 0, 0, CONFLAG_SERVER, "Number of seconds to do warmup before round starts")
CONFIG_STRING(SvMotd, "sv_motd", "", 900, CONFLAG_SERVER, "Message of the day to display for the clients")
CONFIG_INT(SvTeamdamage, "sv_teamdamage", 0, 0, 1, CONFLAG_SERVER, "Team damage")
CONFIG_STRING(SvMaprotation, "sv_maprotation", "", 768, CONFLAG_SERVER, "Maps to rotate between")
CONFIG_INT(SvRoundsPerMap, "sv_rounds_per_map", 1, 1, 100, CONFLAG_SERVER, "Number of rounds on each map before rotating")
CONFIG_INT(SvPowerups, "sv_powerups", 1, 0, 1, CONFLAG_SERVER, "Allow powerups like ninja")
CONFIG_INT(SvScorelimit, "sv_scorelimit", 0, 0, 1000, CONFLAG_SERVER, "Score limit (0 disables)")
CONFIG_INT(SvTimelimit, "sv_timelimit", 0, 0, 1000, CONFLAG_SERVER, "Time limit in minutes (0 disables)")
CONFIG_STRING(SvGametype, "sv_gametype", "race", 32, CONFLAG_SERVER, "Game type (dm, tdm, ctf)")
CONFIG_INT(SvTournamentMode, "sv_tournament_mode", 0, 0, 1, CONFLAG_SERVER, "Tournament mode. When enabled, players joins the server as spectator")
CONFIG_INT(SvSpamprotection, "sv_spamprotection", 1, 0, 1, CONFLAG_SERVER, "Spam protection")
CONFIG_INT(SvRespawnDelayTdm, "sv_respawn_delay_tdm", 3, 0, 10, CONFLAG_SERVER, "Time needed to respawn after death in tdm gametype")
CONFIG_INT(SvSpectatorSlots, "sv_spectator_slots", 0, 0, 16, CONFLAG_SERVER, "Number of slots to reserve for spectators")
CONFIG_INT(SvTeambalanceTime, "sv_teambalance_time", 0, 0, 1000, CONFLAG_SERVER, "How many minutes to wait before autobalancing teams")
CONFIG_INT(SvInactivekickTime, "sv_inactivekick_time", 3, 0, 1000, CONFLAG_SERVER, "How many minutes to wait before taking care of inactive players")
CONFIG_INT(SvInactivekick, "sv_inactivekick", 1, 0, 2, CONFLAG_SERVER, "How to deal with inactive players (0=move to spectator, 1=move to free spectator slot/kick, 2=kick)")
CONFIG_INT(SvVoteSpectate, "sv_vote_spectate", 1, 0, 1, CONFLAG_SERVER, "Allow voting to move players to spectators")
CONFIG_INT(SvVoteKick, "sv_vote_kick", 1, 0, 1, CONFLAG_SERVER, "Allow voting to kick players")
CONFIG_INT(SvVoteKickMin, "sv_vote_kick_min", 0, 0, 16, CONFLAG_SERVER, "Minimum number of players required to start a kick vote")
CONFIG_INT(SvVoteKickBantime, "sv_vote_kick_bantime", 5, 0, 1440, CONFLAG_SERVER, "The time to ban a player if kicked by vote. 0 makes it just use kick")

// Server: race
CONFIG_INT(SvReservedSlots, "sv_reserved_slots", 0, 0, 12, CONFLAG_SERVER, "Number of reserved slots")
CONFIG_SECRET(SvReservedSlotsPass, "sv_reserved_slots_pass", "", 32, CONFLAG_SERVER, "Password for reserved slots")
CONFIG_INT(SvRegen, "sv_regen", 0, 0, 50, CONFLAG_SERVER, "Set regeneration")
CONFIG_INT(SvStrip, "sv_strip", 0, 0, 1, CONFLAG_SERVER, "Enable or disable keeping weapon after teleporting")
CONFIG_INT(SvInfiniteAmmo, "sv_infinite_ammo", 0, 0, 1, CONFLAG_SERVER, "Enable or disable infinite ammo")
CONFIG_INT(SvNoItems, "sv_no_items", 0, 0, 1, CONFLAG_SERVER, "removes any items from the map if there are any")
CONFIG_INT(SvTeleport, "sv_teleport", 1, 0, 1, CONFLAG_SERVER, "Enable or disable teleportation")
CONFIG_INT(SvTeleportGrenade, "sv_teleport_grenade", 0, 0, 1, CONFLAG_SERVER, "Enable or disable teleport of grenade")
CONFIG_INT(SvTeleportKill, "sv_teleport_kill", 0, 0, 1, CONFLAG_SERVER, "Teleporting one someone kills him")
CONFIG_INT(SvTeleportVelReset, "sv_teleport_vel_reset", 0, 0, 1, CONFLAG_SERVER, "Reset velocity after teleport")
CONFIG_INT(SvDeleteGrenadesAfterDeath, "sv_delete_grenades_after_death", 1, 0, 1, CONFLAG_SERVER, "Delete grenades after the player dies")
CONFIG_INT(SvRocketJumpDamage, "sv_rocket_jump_damage", 1, 0, 1, CONFLAG_SERVER, "Enable or disable rocket jump damage")
CONFIG_INT(SvPickupRespawn, "sv_pickup_respawn", -1, -1, 120, CONFLAG_SERVER, "Time before a pickup respawn")
CONFIG_INT(SvScoreIp, "sv_score_ip", 1, 0, 1, CONFLAG_SERVER, "Check score for ip, too")
CONFIG_INT(SvCheckpointSave, "sv_checkpoint_save", 1, 0, 1, CONFLAG_SERVER, "Save checkpoint times to score file")
CONFIG_INT(SvShowTimes, "sv_show_times", 1, 0, 1, CONFLAG_SERVER, "Shows the times of other players")
CONFIG_INT(SvShowOthers, "sv_show_others", 1, 0, 1, CONFLAG_SERVER, "Shows the other players")
CONFIG_STRING(SvScoreFolder, "sv_score_folder", "records", 32, CONFLAG_SERVER, "Folder to save score files to")

// Debugging the game
CONFIG_INT(DbgFocus, "dbg_focus", 0, 0, 1, CONFLAG_CLIENT, "")
CONFIG_INT(DbgTuning, "dbg_tuning", 0, 0, 1, CONFLAG_CLIENT, "")

// Identity
CONFIG_STRING(PlayerName, "player_name", "nameless bix", 16, CONFLAG_CLIENT | CONFLAG_SAVE, "Name of the player")
CONFIG_STRING(PlayerClan, "player_clan", "", 12, CONFLAG_CLIENT | CONFLAG_SAVE, "Clan of the player")
CONFIG_INT(PlayerCountry, "player_country", -1, -1, 1000, CONFLAG_CLIENT | CONFLAG_SAVE, "Country of the player")
CONFIG_SECRET(Password, "password", "", 32, CONFLAG_CLIENT | CONFLAG_SERVER, "Password to the server")

// Client engine
CONFIG_STRING(Logfile, "logfile", "", 128, CONFLAG_CLIENT | CONFLAG_SERVER | CONFLAG_SAVE, "Filename to log all output to")
CONFIG_INT(ConsoleOutputLevel, "console_output_level", 0, 0, 2, CONFLAG_CLIENT | CONFLAG_SERVER, "Adjusts the amount of information in the console")
CONFIG_INT(ClCpuThrottle, "cl_cpu_throttle", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(ClEditor, "cl_editor", 0, 0, 1, CONFLAG_CLIENT, "")
CONFIG_INT(ClAutoDemoRecord, "cl_auto_demo_record", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Automatically record demos")
CONFIG_INT(ClAutoDemoMax, "cl_auto_demo_max", 10, 0, 1000, CONFLAG_CLIENT | CONFLAG_SAVE, "Maximum number of automatically recorded demos (0 = no limit)")
CONFIG_INT(ClAutoScreenshot, "cl_auto_screenshot", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Automatically take game over screenshot")
CONFIG_INT(ClAutoScreenshotMax, "cl_auto_screenshot_max", 10, 0, 1000, CONFLAG_CLIENT | CONFLAG_SAVE, "Maximum number of automatically created screenshots (0 = no limit)")
CONFIG_INT(ClEventthread, "cl_eventthread", 0, 0, 1, CONFLAG_CLIENT, "Enables the usage of a thread to pump the events")
CONFIG_INT(InpGrab, "inp_grab", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Use forceful input grabbing method")

// Server browser
CONFIG_STRING(BrFilterString, "br_filter_string", "", 25, CONFLAG_CLIENT | CONFLAG_SAVE, "Server browser filtering string")
CONFIG_INT(BrFilterFull, "br_filter_full", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Filter out full server in browser")
CONFIG_INT(BrFilterEmpty, "br_filter_empty", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Filter out empty server in browser")
CONFIG_INT(BrFilterSpectators, "br_filter_spectators", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Filter out spectators from player numbers")
CONFIG_INT(BrFilterFriends, "br_filter_friends", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Filter out servers with no friends")
CONFIG_INT(BrFilterPw, "br_filter_pw", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Filter out password protected servers in browser")
CONFIG_INT(BrFilterPing, "br_filter_ping", 999, 0, 999, CONFLAG_CLIENT | CONFLAG_SAVE, "Ping to filter by in the server browser")
CONFIG_STRING(BrFilterGametype, "br_filter_gametype", "", 128, CONFLAG_CLIENT | CONFLAG_SAVE, "Game types to filter")
CONFIG_STRING(BrFilterServeraddress, "br_filter_serveraddress", "", 128, CONFLAG_CLIENT | CONFLAG_SAVE, "Server address to filter")
CONFIG_INT(BrFilterPure, "br_filter_pure", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Filter out non-standard servers in browser")
CONFIG_INT(BrFilterPureMap, "br_filter_pure_map", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Filter out non-standard maps in browser")
CONFIG_INT(BrFilterCompatversion, "br_filter_compatversion", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Filter out non-compatible servers in browser")
CONFIG_INT(BrSort, "br_sort", 0, 0, 256, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(BrSortOrder, "br_sort_order", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(BrMaxRequests, "br_max_requests", 25, 0, 1000, CONFLAG_CLIENT | CONFLAG_SAVE, "Number of requests to use when refreshing server browser")

// Sound
CONFIG_INT(SndBufferSize, "snd_buffer_size", 512, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "Sound buffer size")
CONFIG_INT(SndRate, "snd_rate", 48000, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "Sound mixing rate")
CONFIG_INT(SndEnable, "snd_enable", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Sound enable")
CONFIG_INT(SndVolume, "snd_volume", 100, 0, 100, CONFLAG_CLIENT | CONFLAG_SAVE, "Sound volume")
CONFIG_INT(SndDevice, "snd_device", -1, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "(deprecated) Sound device to use")
CONFIG_INT(SndNonactiveMute, "snd_nonactive_mute", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")

// Graphics and input
CONFIG_INT(GfxScreenWidth, "gfx_screen_width", 800, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "Screen resolution width")
CONFIG_INT(GfxScreenHeight, "gfx_screen_height", 600, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "Screen resolution height")
CONFIG_INT(GfxFullscreen, "gfx_fullscreen", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Fullscreen")
CONFIG_INT(GfxAlphabits, "gfx_alphabits", 0, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "Alpha bits for framebuffer  (fullscreen only)")
CONFIG_INT(GfxColorDepth, "gfx_color_depth", 24, 16, 24, CONFLAG_CLIENT | CONFLAG_SAVE, "Colors bits for framebuffer (fullscreen only)")
CONFIG_INT(GfxClear, "gfx_clear", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Clear screen before rendering")
CONFIG_INT(GfxVsync, "gfx_vsync", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Vertical sync")
CONFIG_INT(GfxDisplayAllModes, "gfx_display_all_modes", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(GfxTextureCompression, "gfx_texture_compression", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "Use texture compression")
CONFIG_INT(GfxHighDetail, "gfx_high_detail", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "High detail")
CONFIG_INT(GfxTextureQuality, "gfx_texture_quality", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(GfxFsaaSamples, "gfx_fsaa_samples", 0, 0, 16, CONFLAG_CLIENT | CONFLAG_SAVE, "FSAA Samples")
CONFIG_INT(GfxRefreshRate, "gfx_refresh_rate", 0, 0, 0, CONFLAG_CLIENT | CONFLAG_SAVE, "Screen refresh rate")
CONFIG_INT(GfxFinish, "gfx_finish", 1, 0, 1, CONFLAG_CLIENT | CONFLAG_SAVE, "")
CONFIG_INT(InpMousesens, "inp_mousesens", 100, 5, 100000, CONFLAG_CLIENT | CONFLAG_SAVE, "Mouse sensitivity")

// Server: network
CONFIG_STRING(SvName, "sv_name", "unnamed server", 128, CONFLAG_SERVER, "Server name")
CONFIG_STRING(SvBindaddr, "sv_bindaddr", "", 128, CONFLAG_SERVER, "Address to bind the server to")
CONFIG_INT(SvPort, "sv_port", 8303, 0, 0, CONFLAG_SERVER, "Port to use for the server")
CONFIG_INT(SvExternalPort, "sv_external_port", 0, 0, 0, CONFLAG_SERVER, "External port to report to the master servers")
CONFIG_STRING(SvMap, "sv_map", "dm1", 128, CONFLAG_SERVER, "Map to use on the server")
CONFIG_INT(SvMaxClients, "sv_max_clients", 8, 1, 16, CONFLAG_SERVER, "Maximum number of clients that are allowed on a server")
CONFIG_INT(SvMaxClientsPerIp, "sv_max_clients_per_ip", 4, 1, 16, CONFLAG_SERVER, "Maximum number of clients with the same IP that can connect to the server")
CONFIG_INT(SvHighBandwidth, "sv_high_bandwidth", 0, 0, 1, CONFLAG_SERVER, "Use high bandwidth mode. Doubles the bandwidth required for the server. LAN use only")
CONFIG_INT(SvRegister, "sv_register", 1, 0, 1, CONFLAG_SERVER, "Register server with master server for public listing")
CONFIG_SECRET(SvRconPassword, "sv_rcon_password", "", 32, CONFLAG_SERVER, "Remote console password")
CONFIG_INT(SvRconMaxTries, "sv_rcon_max_tries", 3, 0, 100, CONFLAG_SERVER, "Maximum number of tries for remote console authentication")
CONFIG_INT(SvRconBantime, "sv_rcon_bantime", 5, 0, 1440, CONFLAG_SERVER, "The time a client gets banned if remote console authentication fails. 0 makes it just use kick")

// Debugging the engine
CONFIG_INT(Debug, "debug", 0, 0, 1, CONFLAG_CLIENT | CONFLAG_SERVER, "Debug mode")
CONFIG_INT(DbgStress, "dbg_stress", 0, 0, 0, CONFLAG_CLIENT | CONFLAG_SERVER, "Stress systems")
CONFIG_INT(DbgStressNetwork, "dbg_stress_network", 0, 0, 0, CONFLAG_CLIENT | CONFLAG_SERVER, "Stress network")
CONFIG_INT(DbgPref, "dbg_pref", 0, 0, 1, CONFLAG_SERVER, "Performance outputs")
CONFIG_INT(DbgGraphs, "dbg_graphs", 0, 0, 1, CONFLAG_CLIENT, "Performance graphs")
CONFIG_INT(DbgHitch, "dbg_hitch", 0, 0, 0, CONFLAG_SERVER, "Hitch warnings")
CONFIG_STRING(DbgStressServer, "dbg_stress_server", "localhost", 32, CONFLAG_CLIENT, "Server to stress")
CONFIG_INT(DbgResizable, "dbg_resizable", 0, 0, 0, CONFLAG_CLIENT, "Enables window resizing")
// clang-format on

#undef CONFIG_INT
#undef CONFIG_STRING
#undef CONFIG_SECRET
