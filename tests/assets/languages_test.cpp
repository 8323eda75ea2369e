// The translations in the data directory must have every text that the program looks up, each with the conversions
// of its source text, for a translation that lacks them is not used.
#include "base/io.h"
#include "game/localization.h"
#include "game/pair_reader.h"
#include "support/engine/test_engine.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <set>
#include <sstream>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
const std::filesystem::path gs_Languages = std::filesystem::path(DATA_DIR) / "languages";

// The texts of C++ sources that go through Localize or are marked with _loc.
struct CSourceTexts
{
	std::set<std::string> m_Texts;
	// "file:line" of each lookup of something other than a literal, whose text the translations can't be checked for.
	std::vector<std::string> m_Unknown;
};

struct CToken
{
	enum EKind
	{
		WORD,
		TEXT, // a string literal, decoded
		MARK, // any other character
	};
	EKind m_Kind;
	std::string m_Value;
	int m_Line;
	bool m_Marked = false; // a literal followed by _loc

	bool Is(EKind Kind, std::string_view Value) const { return m_Kind == Kind && m_Value == Value; }
};

char Unescape(char Escaped)
{
	switch(Escaped)
	{
	case 'n': return '\n';
	case 't': return '\t';
	case 'r': return '\r';
	case '0': return '\0';
	default: return Escaped;
	}
}

bool IsWordCharacter(char c)
{
	return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Words, string literals and other characters. Comments and character literals are left out.
class CTokeniser
{
public:
	explicit CTokeniser(std::string_view Code) : m_Code(Code) {}

	std::vector<CToken> Run()
	{
		while(m_Pos < m_Code.size())
		{
			const char c = m_Code[m_Pos];
			const int Start = m_Line;
			if(m_Code.substr(m_Pos, 2) == "//")
				SkipTo(m_Code.find('\n', m_Pos));
			else if(m_Code.substr(m_Pos, 2) == "/*")
				SkipTo(m_Code.find("*/", m_Pos + 2) + 2);
			else if(c == '"' || c == '\'')
				ReadQuoted(c, Start);
			else if(IsWordCharacter(c))
				ReadWord(c, Start);
			else
			{
				if(!std::isspace(static_cast<unsigned char>(c)))
					m_Tokens.push_back({CToken::MARK, std::string(1, c), Start});
				SkipTo(m_Pos + 1);
			}
		}
		return std::move(m_Tokens);
	}

private:
	// Moves on to End, counting the lines passed.
	void SkipTo(size_t End)
	{
		End = std::min(End, m_Code.size());
		for(; m_Pos < End; m_Pos++)
			m_Line += m_Code[m_Pos] == '\n';
	}

	// A string literal is kept, decoded; a character literal is passed over.
	void ReadQuoted(char Quote, int Start)
	{
		std::string Value;
		for(m_Pos++; m_Pos < m_Code.size() && m_Code[m_Pos] != Quote; m_Pos++)
		{
			if(m_Code[m_Pos] == '\\' && m_Pos + 1 < m_Code.size())
				m_Pos++, Value += Unescape(m_Code[m_Pos]);
			else
				Value += m_Code[m_Pos];
		}
		SkipTo(m_Pos + 1);
		const bool Marked =
			m_Code.substr(m_Pos, 4) == "_loc" && (m_Pos + 4 == m_Code.size() || !IsWordCharacter(m_Code[m_Pos + 4]));
		if(Quote == '"')
			m_Tokens.push_back({CToken::TEXT, Value, Start, Marked});
	}

	// A word, a number with its separators and point, or the prefix of a raw string literal and the literal.
	void ReadWord(char First, int Start)
	{
		const size_t End = std::find_if_not(m_Code.begin() + m_Pos, m_Code.end(), [&](char d) {
			return IsWordCharacter(d) || (std::isdigit(First) && (d == '\'' || d == '.'));
		}) - m_Code.begin();
		const std::string_view Word = m_Code.substr(m_Pos, End - m_Pos);
		const bool RawPrefix = Word == "R" || Word == "u8R" || Word == "uR" || Word == "UR" || Word == "LR";
		if(RawPrefix && End < m_Code.size() && m_Code[End] == '"')
		{
			// R"delimiter(...)delimiter"
			const size_t Open = m_Code.find('(', End);
			const std::string Close = ")" + std::string(m_Code.substr(End + 1, Open - End - 1)) + "\"";
			const size_t Finish = m_Code.find(Close, Open);
			m_Tokens.push_back({CToken::TEXT, std::string(m_Code.substr(Open + 1, Finish - Open - 1)), Start});
			SkipTo(Finish + Close.size());
		}
		else
		{
			m_Tokens.push_back({CToken::WORD, std::string(Word), Start});
			SkipTo(End);
		}
	}

	std::string_view m_Code;
	size_t m_Pos = 0;
	int m_Line = 1;
	std::vector<CToken> m_Tokens;
};

std::vector<CToken> Tokenise(std::string_view Code)
{
	return CTokeniser(Code).Run();
}

void ScanSource(std::string_view Code, const std::string &Name, CSourceTexts *pTexts)
{
	const std::vector<CToken> Tokens = Tokenise(Code);
	for(size_t t = 0; t < Tokens.size(); t++)
	{
		if(Tokens[t].Is(CToken::WORD, "Localize") && t + 2 < Tokens.size() && Tokens[t + 1].Is(CToken::MARK, "("))
		{
			std::string Text;
			size_t End = t + 2;
			for(; End < Tokens.size() && Tokens[End].m_Kind == CToken::TEXT; End++)
				Text += Tokens[End].m_Value;
			if(End > t + 2 && End < Tokens.size() && Tokens[End].Is(CToken::MARK, ")"))
				pTexts->m_Texts.insert(Text);
			else if(!Tokens[t + 2].Is(CToken::WORD, "const")) // not the function's own declaration
				pTexts->m_Unknown.push_back(Name + ":" + std::to_string(Tokens[t].m_Line));
		}
		else if(Tokens[t].m_Marked && !(t > 0 && Tokens[t - 1].Is(CToken::WORD, "operator")))
		{
			// Adjacent literals are one.
			size_t First = t;
			while(First > 0 && Tokens[First - 1].m_Kind == CToken::TEXT)
				First--;
			std::string Text;
			for(; First <= t; First++)
				Text += Tokens[First].m_Value;
			pTexts->m_Texts.insert(Text);
		}
	}
}

CSourceTexts ScanSources(const std::filesystem::path &Folder)
{
	CSourceTexts Texts;
	for(const auto &Entry : std::filesystem::recursive_directory_iterator(Folder))
	{
		const std::filesystem::path &Path = Entry.path();
		if(Path.extension() != ".cpp" && Path.extension() != ".h")
			continue;
		std::ostringstream Code;
		Code << std::ifstream(Path).rdbuf();
		ScanSource(Code.str(), std::filesystem::relative(Path, Folder).string(), &Texts);
	}
	return Texts;
}

// The pairs of a file in the order they stand, read as the program reads them.
std::vector<std::pair<std::string, std::string>> ReadPairs(
	const std::filesystem::path &Path, CPairReader::EKind Kind, IConsole *pConsole)
{
	std::vector<std::pair<std::string, std::string>> Pairs;
	const io_ptr File(io_open(Path.c_str(), IO_READ));
	if(!File)
	{
		ADD_FAILURE() << Path << " is missing";
		return Pairs;
	}
	CPairReader Reader(File.get(), Kind, pConsole, "test");
	while(Reader.Next())
		Pairs.emplace_back(Reader.Name(), Reader.Value());
	return Pairs;
}

// Whether a line of a translation file can hold the text.
bool CanStandInAFile(const std::string &Text)
{
	return !Text.empty() && Text[0] != '#' && Text.find_first_of("\r\n") == std::string::npos && Text.size() < 512;
}
} // namespace

TEST(Languages, SourceTextsAreFoundInLookupsAndMarkedLiterals)
{
	constexpr std::string_view CODE = R"code(
const char *Localize(const char *pText); // Localize("a comment")
inline CLocConstString operator""_loc(const char *pText, size_t);
/* {"in a comment"_loc} */
Label(Localize("Quit"), "not looked up", 1'000, '"');
Label(Localize("Two "
	/* between */ "lines"));
Label(Localize(pName));
Label(Localize("Say \"hi\"\t%d%%"), Localize(R"(raw "text")"));
{"Jump"_loc, "+jump"}, {"Bix", 1}, {"Split " "label"_loc};
Localize(
	"last");
)code";
	CSourceTexts Texts;
	ScanSource(CODE, "code.cpp", &Texts);
	EXPECT_THAT(Texts.m_Texts,
		ElementsAre("Jump", "Quit", "Say \"hi\"\t%d%%", "Split label", "Two lines", "last", "raw \"text\""));
	EXPECT_THAT(Texts.m_Unknown, ElementsAre("code.cpp:8"));
}

TEST(Languages, EveryTranslationHasEveryTextWithItsConversions)
{
	const CSourceTexts Sources = ScanSources(std::filesystem::path(SOURCE_DIR) / "src");
	EXPECT_THAT(Sources.m_Unknown, IsEmpty()) << "Localize only literals; mark the texts of tables with _loc";
	ASSERT_TRUE(Sources.m_Texts.contains("Quit") && Sources.m_Texts.contains("Jump"));
	for(const std::string &Text : Sources.m_Texts)
		EXPECT_TRUE(CanStandInAFile(Text)) << "no translation can hold \"" << Text << "\"";

	CTestEngine Engine(CTestEngine::WITH_DATA);
	const auto Index = ReadPairs(gs_Languages / "index.txt", CPairReader::INDEX, Engine.Console());
	EXPECT_THAT(Engine.Log().Lines(), IsEmpty());
	std::set<std::string> Indexed = {"index.txt"};
	for(const auto &[File, Language] : Index)
	{
		SCOPED_TRACE(Language);
		Indexed.insert(File + ".txt");
		const std::string Path = "languages/" + File + ".txt";
		Engine.Log().Clear();
		ASSERT_TRUE(g_Localization.Load(Path.c_str(), Engine.Storage(), Engine.Console()));
		EXPECT_THAT(Engine.Log().Lines(), ElementsAre("[localization]: loaded '" + Path + "'"));

		std::map<std::string, std::string> Translations;
		for(const auto &[Source, Translation] :
			ReadPairs(gs_Languages / (File + ".txt"), CPairReader::TRANSLATION, Engine.Console()))
		{
			EXPECT_TRUE(Translations.emplace(Source, Translation).second) << "\"" << Source << "\" twice";
			EXPECT_TRUE(Sources.m_Texts.contains(Source)) << "\"" << Source << "\" is not looked up";
		}
		for(const std::string &Source : Sources.m_Texts)
		{
			const auto Found = Translations.find(Source);
			if(Found == Translations.end())
			{
				ADD_FAILURE() << "no translation of \"" << Source << "\"";
				continue;
			}
			EXPECT_FALSE(Found->second.empty()) << "\"" << Source << "\" left empty";
			// The program refuses a translation whose conversions differ, and one whose source shares its hash.
			EXPECT_EQ(Localize(Source.c_str()), Found->second) << "\"" << Source << "\" is not used";
		}
	}
	g_Localization.Load("", Engine.Storage(), Engine.Console());

	std::set<std::string> Files;
	for(const auto &Entry : std::filesystem::directory_iterator(gs_Languages))
		Files.insert(Entry.path().filename().string());
	EXPECT_EQ(Files, Indexed);
	EXPECT_GT(Indexed.size(), 1u);
}
