/*
 * Tests how the client connects, loads or downloads a map and goes online, with a scripted server
 * that says just what the test tells it to. The usual path is Connect, ChangeMap, Sys_ConReady,
 * EnterGame and two snapshots, and many tests break it at one point. Downloads are fed chunk by
 * chunk and judged by the files left in the save path, the error text and the requests the server
 * received. Tell gives the client a frame after a message, so its reaction can be checked right
 * away.
 */
#include "client_fixture.h"

#include "base/str.h"
#include "engine/message.h"
#include "peers/loopback.h"
#include "support/io_faults.h"

#include <csignal>
#include <filesystem>

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

class ClientConnection : public CScriptedSession
{
protected:
	static constexpr size_t CHUNK_SIZE = 500;

	// A map of a few chunks that the client does not have.
	std::string ForeignMap(int Ballast = 1000) { return WriteMap("foreign.map", Ballast); }

	void TellChunk(const std::string &Bytes, int Crc, int Chunk)
	{
		// Chunk must not start beyond the end of Bytes, or substr throws. For 1200 bytes, chunk 2
		// carries the last 200 and is marked as last because 3 * 500 >= 1200.
		const std::string Data = Bytes.substr(Chunk * CHUNK_SIZE, CHUNK_SIZE);
		const bool IsLast = (Chunk + 1) * CHUNK_SIZE >= Bytes.size();
		Tell(Sys_MapData, PackInts({IsLast, Crc, Chunk, static_cast<int>(Data.size())}) + Data);
	}

	void TellChunks(const std::string &Bytes, int Crc, int First = 0)
	{
		// The loop ends early once the client has given up, so a failed download gets no further
		// chunks.
		for(int i = First; i * CHUNK_SIZE < Bytes.size() && State() != IClient::STATE_OFFLINE; i++)
			TellChunk(Bytes, Crc, i);
	}

	static std::string DownloadName(const char *pName, const std::string &Bytes)
	{
		char aName[64];
		// The checksum in the name keeps different versions of a map apart; %08x prints a negative
		// one as its eight hex digits.
		str_format(aName, sizeof(aName), "%s_%08x.map", pName, CrcOf(Bytes));
		return aName;
	}

	static std::vector<std::string> Downloads() { return ListFolder(SavePath("downloadedmaps")); }

	void ExpectFailedDownload(const std::string &Reason)
	{
		EXPECT_EQ(State(), IClient::STATE_OFFLINE);
		EXPECT_THAT(Error(), StartsWith(Reason));
		EXPECT_THAT(Downloads(), IsEmpty());
		EXPECT_EQ(Client()->MapDownloadTotalsize(), -1);
	}
};

TEST_F(ClientConnection, TheHandshakeOnTheWire)
{
	Execute("password open");
	EnterGame();
	Frame();
	// The s suffix keeps the zero bytes inside the first message; without it the string would end
	// at the first of them.
	EXPECT_THAT(m_pServer->m_Messages,
		ElementsAre("\x03"
					"0.6 626fce9a778df4d4\0open\0"s,
			"\x1d", "\x1f"));

	// One snapshot is not enough to go online: the client stays in the loading state until the
	// second.
	TellEmptySnapshot(10);
	EXPECT_EQ(State(), IClient::STATE_LOADING);
	TellEmptySnapshot(11);
	EXPECT_THAT(Game().m_States, ElementsAre(IClient::STATE_CONNECTING, IClient::STATE_LOADING, IClient::STATE_ONLINE));
	EXPECT_STREQ(Client()->GetCurrentMap(), "local");
}

TEST_F(ClientConnection, AnAddressWithoutAPortMeansTheDefaultOne)
{
	// The socket stands at the default port, so a packet arriving there shows which port the
	// client filled in.
	const NETSOCKET Socket = net_udp_create(PrivateLoopbackAddress(8303));
	Client()->Connect(HostText(PrivateLoopbackAddress(0)).c_str());
	EXPECT_TRUE(net_socket_read_wait(Socket, 60000));
	net_udp_close(Socket);
}

TEST_F(ClientConnection, AGameMessageCanBeSentTwiceOrNotAtAll)
{
	CMsgPacker Msg(17);
	Msg.AddInt(5);
	// Sent while there is no connection, so it must not turn up among the messages received after
	// Connect.
	Client()->SendMsg(&Msg, MSGFLAG_FLUSH);
	Connect();
	m_pServer->m_Messages.clear();

	// Without the flush flag this message waits, and it goes out with the flushed one below. The
	// one between them carries MSGFLAG_NOSEND and adds nothing, hence two copies.
	Client()->SendMsg(&Msg, MSGFLAG_VITAL);
	Client()->SendMsg(&Msg, MSGFLAG_NOSEND | MSGFLAG_FLUSH);
	Client()->SendMsg(&Msg, MSGFLAG_FLUSH);
	Frame();
	// A game message starts with its id doubled: 17 * 2 = 34 = 0x22. The system messages in the
	// handshake test have the lowest bit set instead.
	EXPECT_THAT(m_pServer->m_Messages, ElementsAre("\x22\x05", "\x22\x05"));
}

TEST_F(ClientConnection, PingAndRemoteConsole)
{
	Connect();
	Execute("rcon_auth secret; ping");
	RunFrames(2);
	Tell(Sys_PingReply);
	// Three frames of 10 ms have passed since the ping: the two run above and the one in Tell.
	EXPECT_TRUE(Log().Has("latency 30.00"));

	Tell(Sys_Ping);
	Tell(Sys_RconAuthStatus, PackInts({1}));
	// A status message without its field must not take back the rights just given.
	Tell(Sys_RconAuthStatus);
	// The literal is split because "\x01c" would be read as a single hex escape. The control
	// character comes out as a space.
	Tell(Sys_RconLine,
		PackText("wel\x01"
				 "come"));
	EXPECT_TRUE(Client()->RconAuthed());
	EXPECT_THAT(Game().m_RconLines, ElementsAre("wel come"));

	// The client is already authorised, so the second password is not sent, as the single
	// Sys_RconAuth below shows.
	Execute("rcon_auth again; rcon status of all");
	RunFor(1000);
	EXPECT_THAT(m_pServer->Received(Sys_RconAuth), ElementsAre("\0secret\0"s));
	EXPECT_THAT(m_pServer->Received(Sys_RconCmd), ElementsAre("status of all\0"s));
	EXPECT_THAT(m_pServer->Received(Sys_Ping), SizeIs(1));
	EXPECT_THAT(m_pServer->Received(Sys_PingReply), SizeIs(1));

	Execute("disconnect");
	EXPECT_FALSE(Client()->RconAuthed());
	EXPECT_EQ(Error(), "");
}

TEST_F(ClientConnection, ASilentServerTimesOut)
{
	EnterGame();
	RunFor(2000);
	EXPECT_FALSE(Client()->ConnectionProblems());
	RemovePeer(m_pServer.get());
	// Two seconds of silence are enough for a warning, while the connection lasts until some point
	// in the nine seconds that follow.
	RunFor(2000);
	EXPECT_TRUE(Client()->ConnectionProblems());
	RunFor(9000);
	EXPECT_EQ(State(), IClient::STATE_OFFLINE);
	EXPECT_EQ(Error(), "Timeout");
	EXPECT_FALSE(Kernel()->RequestInterface<IEngineMap>()->IsLoaded());
}

TEST_F(ClientConnection, TheServersInfoIsRequestedEveryTwoSecondsWhileItIsMissing)
{
	Connect();
	RunFor(5000);
	// With one request at once and then one every two seconds, five seconds hold those at about 0,
	// 2 and 4.
	EXPECT_THAT(m_pServer->m_ConnlessPayloads, SizeIs(3));
	Client()->Disconnect();
	RunFor(5000);
	EXPECT_THAT(m_pServer->m_ConnlessPayloads, SizeIs(3));
}

TEST_F(ClientConnection, BadMapAnnouncementsDisconnect)
{
	const struct
	{
		std::string m_Name;
		int m_Size;
		const char *m_pReason;
	} aCases[] = {
		{"dm1", 123, "invalid standard map"},
		{"../dm1", 123, "strange character in map name"},
		{"a\\b", 123, "strange character in map name"},
		{"", 123, "strange character in map name"},
		{"a/b", -1, "invalid map size"},
		{std::string(300, 'x'), 123, "map name is too long"},
	};
	for(const auto &[Name, Size, pReason] : aCases)
	{
		SCOPED_TRACE(Name);
		Connect();
		// The checksum 1 is made up. It matters for "dm1", a standard map whose checksum is known
		// to the client; the other cases fail by their name or size.
		Tell(Sys_MapChange, PackText(Name) + PackInts({1, Size}));
		ExpectFailedDownload(pReason);
	}
}

TEST_F(ClientConnection, NothingIsHeardAfterAChunkHasEndedTheConnection)
{
	const std::string Map = WriteMap("maps/local.map");
	Connect();
	// No frame is run here, unlike with Tell, so the client meets this bad announcement and the
	// good one that follows in the same frame.
	m_pServer->SendSystem(Sys_MapChange, PackText("a/b") + PackInts({1, 1}), false);
	ChangeMap("local", Map);
	EXPECT_EQ(Game().m_States.back(), IClient::STATE_OFFLINE);
	EXPECT_FALSE(Log().Has("loaded map"));
}

TEST_F(ClientConnection, AMapIsFoundInASubfolderButNotByItsNameAlone)
{
	WriteMap("maps/first.map", 1);
	Storage()->CreateFolder("maps/deep", IStorage::TYPE_SAVE);
	Connect();
	ChangeMap("second", WriteMap("maps/deep/second.map"));
	EXPECT_THAT(m_pServer->Received(Sys_Ready), SizeIs(1));

	// A map called "first" does exist in "maps", but its contents differ from those announced, so
	// the client must ask for the data instead of getting ready.
	ChangeMap("first", ForeignMap());
	EXPECT_THAT(m_pServer->Received(Sys_Ready), SizeIs(1));
	EXPECT_THAT(m_pServer->Received(Sys_RequestMapData), SizeIs(1));
}

TEST_F(ClientConnection, ADownloadTakesOnlyTheChunksItAskedForAndIsKept)
{
	const std::string Map = ForeignMap();
	Connect();
	ChangeMap("far", Map);
	// Chunk 0 is due, so this one is too early. The next three have a wrong checksum, a negative
	// size, and a size of 5 with three bytes behind it. After them chunk 0 is accepted once and
	// its repetition ignored.
	TellChunk(Map, CrcOf(Map), 1);
	TellChunk(Map, CrcOf(Map) + 1, 0);
	Tell(Sys_MapData, PackInts({1, CrcOf(Map), 0, -5}));
	Tell(Sys_MapData, PackInts({1, CrcOf(Map), 0, 5}) + "abc");
	TellChunk(Map, CrcOf(Map), 0);
	TellChunk(Map, CrcOf(Map), 0);

	EXPECT_EQ(Client()->MapDownloadAmount(), static_cast<int>(CHUNK_SIZE));
	EXPECT_EQ(Client()->MapDownloadTotalsize(), static_cast<int>(Map.size()));
	// Chunk 0 was requested by the announcement and chunk 1 after the accepted chunk; the ignored
	// messages caused no request.
	EXPECT_THAT(m_pServer->Received(Sys_RequestMapData), ElementsAre("\0"s, "\1"));
	EXPECT_FALSE(FileExists(SavePath("downloadedmaps/" + DownloadName("far", Map))));

	TellChunks(Map, CrcOf(Map), 1);
	EXPECT_THAT(Downloads(), ElementsAre(DownloadName("far", Map)));
	EXPECT_EQ(ReadFile(SavePath("downloadedmaps/" + DownloadName("far", Map))), Map);
	EXPECT_EQ(Client()->MapDownloadTotalsize(), -1);
	EXPECT_THAT(m_pServer->Received(Sys_Ready), SizeIs(1));

	// The kept file now satisfies the announcement, so the client gets ready a second time without
	// any chunk being sent.
	Connect();
	ChangeMap("far", Map);
	EXPECT_THAT(m_pServer->Received(Sys_Ready), SizeIs(2));
}

TEST_F(ClientConnection, AFailedDownloadSaysWhyAndLeavesNothing)
{
	const std::string Map = ForeignMap();
	// Announced decides the name, size and checksum the client expects, and Sent the bytes it
	// gets, so each can be wrong on its own.
	const auto Download = [&](const std::string &Announced, const std::string &Sent) {
		Connect();
		ChangeMap("far", Announced);
		TellChunks(Sent, CrcOf(Announced));
	};

	// Dropping the first byte and appending one keeps the length, which leaves the checksum as the
	// thing that gives the map away.
	Download(Map, Map.substr(1) + "x");
	ExpectFailedDownload("map differs from the server.");

	Download(Map, Map + "x");
	ExpectFailedDownload("map is larger than announced");

	// Size and checksum are right here, so the download itself succeeds and it is loading the map
	// that fails.
	Download("no map", "no map");
	ExpectFailedDownload("map 'downloadedmaps/far_");

	{
		const CFullDisk FullDisk(700);
		Download(Map, Map);
		ExpectFailedDownload("couldn't write the downloaded map");
	}

	Connect();
	ChangeMap("far", Map);
	TellChunk(Map, CrcOf(Map), 0);
	Client()->Disconnect();
	ExpectFailedDownload("");

	// This works because the folder is empty, as the check before has confirmed; remove throws for
	// a folder with files in it. Without the folder, the download has nowhere to create its file.
	std::filesystem::remove(SavePath("downloadedmaps"));
	Download(Map, Map);
	ExpectFailedDownload("couldn't create a file");
	EXPECT_THAT(m_pServer->Received(Sys_Ready), IsEmpty());
}

TEST_F(ClientConnection, AFullDiskOrAKillInMidDownloadKeepsTheEarlierDownloads)
{
	const std::string Earlier = ForeignMap();
	Connect();
	ChangeMap("far", Earlier);
	TellChunks(Earlier, CrcOf(Earlier));
	ASSERT_THAT(Downloads(), ElementsAre(DownloadName("far", Earlier)));

	// The larger ballast gives other contents and so another checksum, which puts this map in a
	// different file although it is also called "far".
	const std::string Later = ForeignMap(3000);
	const auto Download = [&] {
		Connect();
		ChangeMap("far", Later);
		TellChunks(Later, CrcOf(Later));
	};
	{
		const CFullDisk FullDisk(700);
		Download();
		EXPECT_THAT(Error(), StartsWith("couldn't write the downloaded map"));
	}
	// The death test runs in a child process, so the kill spares this one while the files the
	// child wrote stay on disk. The comma keeps the temporary CKillWhileWriting alive until
	// Download has returned.
	EXPECT_EXIT((CKillWhileWriting(700), Download()), testing::KilledBySignal(SIGKILL), "");

	EXPECT_FALSE(FileExists(SavePath("downloadedmaps/" + DownloadName("far", Later))));
	EXPECT_EQ(ReadFile(SavePath("downloadedmaps/" + DownloadName("far", Earlier))), Earlier);
	Connect();
	ChangeMap("far", Earlier);
	EXPECT_EQ(Client()->MapDownloadTotalsize(), -1);
	EXPECT_THAT(m_pServer->Received(Sys_Ready), SizeIs(2));
}

TEST_F(ClientConnection, AMapChangeAbandonsTheDownload)
{
	const std::string Map = ForeignMap();
	Connect();
	ChangeMap("far", Map);
	TellChunk(Map, CrcOf(Map), 0);
	ChangeMap("local", WriteMap("maps/local.map"));
	Tell(Sys_ConReady);
	// These are the chunks that would have completed the abandoned download; they must neither
	// create a file nor replace the loaded map.
	TellChunks(Map, CrcOf(Map), 1);

	EXPECT_STREQ(Client()->GetCurrentMap(), "local");
	EXPECT_THAT(Downloads(), IsEmpty());
	EXPECT_THAT(m_pServer->Received(Sys_Ready), SizeIs(1));
}

TEST_F(ClientConnection, TheGameSideSetsUpEachLoadedMapExactlyOnce)
{
	// Tries to enter with two snapshots, which is enough once a map is loaded and the game side
	// has been set up.
	const auto TryToGoOnline = [&](int Tick) {
		Client()->EnterGame();
		TellEmptySnapshot(Tick);
		TellEmptySnapshot(Tick + 1);
		return State() == IClient::STATE_ONLINE;
	};

	Connect();
	Tell(Sys_ConReady);
	EXPECT_FALSE(TryToGoOnline(10));
	ChangeMap("local", WriteMap("maps/local.map"));
	EXPECT_FALSE(TryToGoOnline(20));
	EXPECT_EQ(Game().m_NumConnected, 0);
	EXPECT_THAT(m_pServer->Received(Sys_EnterGame), IsEmpty());

	// The second message is a repetition and must not set up the game side again.
	Tell(Sys_ConReady);
	Tell(Sys_ConReady);
	EXPECT_EQ(Game().m_NumConnected, 1);
	EXPECT_TRUE(TryToGoOnline(30));

	// The old map must not stand in for the one being downloaded.
	const std::string Map = ForeignMap();
	ChangeMap("far", Map);
	Tell(Sys_ConReady);
	EXPECT_FALSE(TryToGoOnline(40));
	EXPECT_EQ(Game().m_NumConnected, 1);

	TellChunks(Map, CrcOf(Map));
	Tell(Sys_ConReady);
	EXPECT_EQ(Game().m_NumConnected, 2);
	// Tick 1 lies below the ticks used before: with a new map the count may start again from a low
	// number.
	EXPECT_TRUE(TryToGoOnline(1));
}

TEST_F(ClientConnection, TheGameSideCanRefuseAMap)
{
	Game().m_pRefusal = "map has no game layer";
	EnterGame();
	EXPECT_EQ(State(), IClient::STATE_OFFLINE);
	EXPECT_EQ(Error(), "map has no game layer");
}
