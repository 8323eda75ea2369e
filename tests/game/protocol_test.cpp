/*
 * Checks the formats that both ends of a connection must agree on: numbers and sizes of objects
 * and messages, packed fields, texts stored in integers, and tuning values. Bytes written by hand
 * go through the unpacker and the handler, and the result is compared with the expected fields or
 * with the name of the field that failed. Objects and messages differ here: an object's value out
 * of range is only counted, while a message with one is refused.
 */
#include "engine/shared/packer.h"
#include "game/packed_text.h"
#include "game/tables/net_obj_handler.h"

#include <climits>
#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::ElementsAre;

namespace
{
class Protocol : public testing::Test
{
protected:
	template<class T = void>
	const T *Unpack(int Type, const std::string &Bytes)
	{
		// Kept in a member, since texts in the returned message may point into these bytes. The
		// result is null on failure and holds until the next call at most.
		m_Bytes = Bytes;
		CUnpacker Unpacker;
		Unpacker.Reset(m_Bytes.data(), m_Bytes.size());
		return static_cast<const T *>(m_Handler.SecureUnpackMsg(Type, &Unpacker));
	}

	template<class T>
	static std::string Packed(const T &Message)
	{
		CPacker Packer{};
		EXPECT_TRUE(Message.Pack(&Packer));
		return {reinterpret_cast<const char *>(Packer.Data()), static_cast<size_t>(Packer.Size())};
	}

	CNetObjHandler m_Handler;
	std::string m_Bytes;
};
} // namespace

TEST_F(Protocol, TypesKeepTheirNumbersAndSizes)
{
	EXPECT_THAT(CNetObjHandler::ms_aObjSizes,
		ElementsAre(0, 40, 24, 20, 16, 12, 32, 16, 60, 88, 20, 68, 12, 8, 8, 8, 8, 12, 12, 12, 12, 0));

	std::string Objects, Messages;
	// Runs one past the last type, to see the name given to unknown numbers.
	for(int Type = 0; Type <= 21; Type++)
		Objects += CNetObjHandler::GetObjName(Type) + " "s;
	for(int Type = 0; Type <= 31; Type++)
		Messages += CNetObjHandler::GetMsgName(Type) + " "s;
	EXPECT_EQ(Objects,
		"invalid PlayerInput Projectile Laser Pickup Flag GameInfo GameData CharacterCore Character PlayerInfo "
		"ClientInfo SpectatorInfo Common Explosion Spawn HammerHit Death SoundGlobal SoundWorld DamageInd "
		"(out of range) ");
	EXPECT_EQ(Messages,
		"invalid Sv_Motd Sv_Broadcast Sv_Chat Sv_KillMsg Sv_SoundGlobal Sv_TuneParams Sv_ExtraProjectile "
		"Sv_ReadyToEnter Sv_WeaponPickup Sv_Emoticon Sv_VoteClearOptions Sv_VoteOptionListAdd Sv_VoteOptionAdd "
		"Sv_VoteOptionRemove Sv_VoteSet Sv_VoteStatus Cl_Say Cl_SetTeam Cl_SetSpectatorMode Cl_StartInfo Cl_ChangeInfo "
		"Cl_Kill Cl_Emoticon Cl_Vote Cl_CallVote Cl_IsRace Cl_RaceShowOthers Sv_RaceTime Sv_Record Sv_PlayerTime "
		"(out of range) ");
}

TEST_F(Protocol, ObjectsFailBySizeButOnlyCountTheirRanges)
{
	int aWords[22] = {};
	// Type 9 takes 88 bytes, while 60 is the size of type 8.
	for(auto [Type, Size] : {std::pair(9, 60), {21, 0}, {0, 0}, {-1, 0}})
		EXPECT_EQ(m_Handler.ValidateObj(Type, aWords, Size), -1);
	EXPECT_EQ(m_Handler.ValidateObj(9, aWords, 88), 0);
	EXPECT_EQ(m_Handler.NumObjCorrections(), 0);
	EXPECT_STREQ(m_Handler.CorrectedObjOn(), "");

	aWords[8] = -1;
	EXPECT_EQ(m_Handler.ValidateObj(9, aWords, 88), 0);
	EXPECT_STREQ(m_Handler.CorrectedObjOn(), "m_HookedPlayer");
	aWords[16] = 12;
	EXPECT_EQ(m_Handler.ValidateObj(9, aWords, 88), 0);
	EXPECT_STREQ(m_Handler.CorrectedObjOn(), "m_Health");
	// The hooked player is still out of range in the last call and counts again, together with the
	// health: 1 + 2 = 3.
	EXPECT_EQ(m_Handler.NumObjCorrections(), 3);
	EXPECT_EQ(aWords[16], 12);
}

TEST_F(Protocol, MessagesNameTheirFirstFailure)
{
	// A small number takes one byte, where 0x40 marks a negative one and the rest holds -n - 1:
	// 0x42 is -3 and 0x43 is -4. Missing bytes are reported ahead of a bad range, so 03 14 09
	// doesn't name its victim 20. Type 12 needs fifteen texts, however few it announces.
	const std::tuple<int, std::string, const char *> aCases[] = {
		{4, "\x03\x14\x09\x00"s, "m_Victim"},
		{4, "\x03\x0f\x42\x3f"s, ""}, // weapon -3
		{4, "\x03\x0f\x43\x3f"s, "m_Weapon"},
		{4, "\x03\x14\x09"s, "(unpack error)"},
		{3, "\x00\x40"s, "(unpack error)"},
		{3, "\x00\x40hi"s, "(unpack error)"},
		{3, "\x00\x40\x00"s, ""},
		{5, "\x27", ""},
		{5, "\x28", "m_SoundID"},
		{6, std::string(32, '\1'), "(unpack error)"},
		{12, "\2a\0b\0"s, "(unpack error)"},
		{12, "\2a\0b\0"s + std::string(13, '\0'), ""},
		{17, "\2hi\0"s, "m_Team"},
		{8, "", ""},
		{0, "", "(type out of range)"},
		{31, "\1", "(type out of range)"},
		{-1, "", "(type out of range)"},
	};
	for(const auto &[Type, Bytes, pFailure] : aCases)
	{
		EXPECT_EQ(Unpack(Type, Bytes) != nullptr, pFailure[0] == '\0') << Type << ' ' << pFailure;
		EXPECT_STREQ(m_Handler.FailedMsgOn(), pFailure) << Type;
	}
}

TEST_F(Protocol, TextsAreCleanedAsTheirFieldAsks)
{
	// The control character turns into a space, while the newline and the leading space are kept.
	EXPECT_STREQ(Unpack<CNetMsg_Sv_Motd>(1, " a\n\1b\0"s)->m_pMessage, " a\n b");
	// 0x19 is the timeout, and the \1 after it already belongs to the description. There the
	// newline becomes a space too, and leading spaces are dropped.
	const auto *pVote = Unpack<CNetMsg_Sv_VoteSet>(15, "\x19\1 a\nb\0why\0"s);
	EXPECT_EQ(pVote->m_Timeout, 25);
	EXPECT_STREQ(pVote->m_pDescription, "a b");
	EXPECT_STREQ(pVote->m_pReason, "why");
}

TEST_F(Protocol, PacksFieldsInOrderAndReportsOverflow)
{
	const CNetMsg_Cl_StartInfo Info = {.m_pName = "Ann",
		.m_pClan = "C",
		.m_Country = -1,
		.m_pSkin = "fox",
		.m_UseCustomColor = 1,
		.m_ColorBody = 2,
		.m_ColorFeet = 3};
	// \100 is 0x40, the packed form of -1.
	EXPECT_EQ(Packed(Info), "Ann\0C\0\100fox\0\1\2\3"s);
	// Options that aren't given still go out as empty texts, here fourteen.
	EXPECT_EQ(Packed(CNetMsg_Sv_VoteOptionListAdd{1, {"a"}}), "\1a\0"s + std::string(14, '\0'));

	CPacker Packer{};
	// The text alone fills the buffer, so its closing zero has no room.
	EXPECT_FALSE(CNetMsg_Sv_Motd{std::string(CPacker::BUFFER_SIZE, 'x').c_str()}.Pack(&Packer));
}

TEST(PackedText, BiasesEachByteAndAlwaysEnds)
{
	int32_t aWords[2];
	char aText[16];
	// The first byte goes to the top of the word, raised by 0x80 and cut to eight bits: 0x61 gives
	// 0xe1 and 0xc3 gives 0x43. The very last byte is 0, so two words hold seven bytes of text.
	PackText(aWords, "a\xc3\xa4");
	EXPECT_THAT(aWords, ElementsAre(0xe1432480, 0x80808000));
	UnpackText(aText, aWords);
	EXPECT_STREQ(aText, "a\xc3\xa4");

	PackText(aWords, "abcdefghij");
	EXPECT_THAT(aWords, ElementsAre(0xe1e2e3e4, 0xe5e6e700));
	// Puts an "h" where the end belongs. The unpacked text must still stop after seven letters.
	aWords[1] |= 0xe8;
	UnpackText(aText, aWords);
	EXPECT_STREQ(aText, "abcdefg");
	// The room in the target limits the text as well: two letters and the end.
	UnpackText(std::span(aText, 3), aWords);
	EXPECT_STREQ(aText, "ab");
}

TEST(Tuning, StoresHundredthsByIndexOrName)
{
	CTuningParams Tuning;
	EXPECT_THAT(Tuning.m_aStored,
		ElementsAre(1000, 200, 50, 1320, 1200, 500, 150, 95, 38000, 8000, 300, 1500, 50, 55000, 200000, 140, 125,
			220000, 200, 125, 275000, 80, 20, 700, 100000, 200, 80000, 15000, 100, 0, 500, 0, 0));

	float Value = 0;
	// 33 is one past the last index. As each call has to fail, none in the chain is skipped.
	EXPECT_FALSE(Tuning.Set(33, 1) || Tuning.Set("levity", 1) || Tuning.Get(-1, &Value) || Tuning.Get("", &Value));
	EXPECT_EQ(Tuning, CTuningParams());
	EXPECT_TRUE(Tuning.Get("GRAVITY", &Value));
	EXPECT_EQ(Value, 0.5f);

	EXPECT_TRUE(Tuning.Set(3, 13.2f));
	// 13.2f lies just below 13.2 and its hundredths are cut off, not rounded, so this is one less
	// than the default of 1320.
	EXPECT_EQ(Tuning.m_aStored[3], 1319);
	EXPECT_TRUE(Tuning.Set("player_hooking", 1e30f));
	// A value too large for an int stops at the limit instead of overflowing.
	EXPECT_EQ(Tuning.m_aStored[32], INT_MAX);
	EXPECT_NE(Tuning, CTuningParams());
}
