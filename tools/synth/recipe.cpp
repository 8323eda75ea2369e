/*
 * Reads a recipe from text for one variant. ReadRecipe() joins continued lines and hands them to a
 * CParser, which splits each into words and writes the values through tables of member pointers. A
 * `sound` line sets the recipe itself, and any other line adds one or more layers. Lines take
 * effect in order: ranges use the number of variants, and glides the transposition, as they stand
 * at that point, so the `sound` line that sets these belongs first.
 */
#include "recipe.h"

#include "sources.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <span>

namespace
{
using CWords = std::vector<std::string_view>;

// Ties a key to the member it sets, so a new number or glide needs only a line in its table.
template<typename TOwner, typename TValue>
struct CSetting
{
	std::string_view m_Name;
	TValue TOwner::*m_pMember;
};

constexpr CSetting<CRecipe, float> SOUND_NUMBERS[] = {
	{"loudness", &CRecipe::m_Loudness},
	{"transpose", &CRecipe::m_Transpose},
	{"room", &CRecipe::m_Room},
	{"tail", &CRecipe::m_Tail},
};

constexpr CSetting<CLayer, float> LAYER_NUMBERS[] = {
	{"vibrato", &CLayer::m_Vibrato},
	{"rough", &CLayer::m_Rough},
	{"breath", &CLayer::m_Breath},
	{"q", &CLayer::m_Q},
	{"at", &CLayer::m_At},
	{"length", &CLayer::m_Length},
	{"attack", &CLayer::m_Attack},
	{"hold", &CLayer::m_Hold},
	{"damping", &CLayer::m_Damping},
	{"drive", &CLayer::m_Drive},
	{"gain", &CLayer::m_Gain},
};

constexpr CSetting<CLayer, CGlide> LAYER_GLIDES[] = {
	{"pitch", &CLayer::m_Pitch},
	{"low", &CLayer::m_Low},
	{"band", &CLayer::m_Band},
	{"high", &CLayer::m_High},
	{"flutter", &CLayer::m_Flutter},
};

struct CVowel
{
	std::string_view m_Name;
	float m_aFormants[NUM_FORMANTS];
};

// The resonances of a throat about two thirds as long as a grown person's.
constexpr CVowel VOWELS[] = {
	{"a", {1100, 1650, 3600}},
	{"e", {720, 2700, 3700}},
	{"i", {420, 3250, 4100}},
	{"o", {700, 1150, 3500}},
	{"u", {450, 1000, 3300}},
	{"m", {330, 1500, 3400}},
};

template<typename TEntry, size_t SIZE>
const TEntry *Find(const TEntry (&aTable)[SIZE], std::string_view Name)
{
	const TEntry *pEntry = std::ranges::find(aTable, Name, &TEntry::m_Name);
	return pEntry == aTable + SIZE ? nullptr : pEntry;
}

// Gives at least one piece.
CWords Split(std::string_view Text, char Separator)
{
	// Separators in a row give empty pieces. The pieces point into Text, which must outlive them.
	CWords Pieces;
	for(size_t End; (End = Text.find(Separator)) != std::string_view::npos; Text.remove_prefix(End + 1))
		Pieces.push_back(Text.substr(0, End));
	Pieces.push_back(Text);
	return Pieces;
}

// A decimal number, or a note such as C5 or Eb4 as its frequency.
std::optional<float> ParseNumber(std::string_view Text)
{
	// A letter's position is its number of semitones above C, with spaces for the black keys.
	// There is no sign for a sharp, since # starts a comment.
	constexpr std::string_view SCALE = "C D EF G A B";
	constexpr int SEMITONES_PER_OCTAVE = SCALE.size();
	constexpr int A4_KEY = 4 * SEMITONES_PER_OCTAVE + SCALE.find('A');
	constexpr float A4_HERTZ = 440;
	if(!Text.empty() && SCALE.find(Text[0]) != std::string_view::npos)
	{
		const bool Flat = Text.substr(1).starts_with('b');
		const std::optional<float> Octave = ParseNumber(Text.substr(Flat ? 2 : 1));
		if(!Octave)
			return std::nullopt;
		// C5 is 60 + 0 - 57 = 3 semitones above A4, about 523 Hz; Eb4 is 48 + 4 - 1 - 57 = -6,
		// about 311 Hz.
		return A4_HERTZ * FromSemitones(*Octave * SEMITONES_PER_OCTAVE + SCALE.find(Text[0]) - Flat - A4_KEY);
	}

	float Number = 0;
	const auto [pEnd, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Number);
	// The number must fill the whole text, so `440Hz` is refused.
	if(Error != std::errc() || pEnd != Text.data() + Text.size())
		return std::nullopt;
	return Number;
}

// Takes a recipe's lines one by one. A value's separators, from the loosest to the tightest:
//
//   a|b  one for each variant    a,b  one for each time the layer is played
//   a>b  a glide                 a~b  a range that the variants are spread over
class CParser
{
public:
	explicit CParser(int Variant) : m_Variant(Variant) {}

	// False when the line is wrong; Culprit then tells where.
	bool AddLine(std::string_view Line)
	{
		CWords Words = Split(Line.substr(0, Line.find('#')), ' ');
		std::erase(Words, "");
		if(Words.empty())
			return true;
		m_Word = Words[0];
		const std::span Settings = std::span(Words).subspan(1);
		// Stops at the first bad word, which leaves that word in m_Word for Culprit().
		if(Words[0] == "sound")
			return std::ranges::all_of(Settings, [this](std::string_view Word) { return SetSound(Word); });
		return AddLayers(Words[0], Settings);
	}

	const std::string &Culprit() const { return m_Word; }
	const CRecipe &Recipe() const { return m_Recipe; }

private:
	bool AddLayers(std::string_view Source, std::span<const std::string_view> Settings)
	{
		m_NumRepeats = 1;
		// Choose() raises m_NumRepeats while the first layer is being set, so the limit has to be
		// read again each time. `pitch=C5,E5,G5 gain=-6,-9` makes three layers, with gains of -6,
		// -9 and -6.
		for(size_t Repeat = 0; Repeat < m_NumRepeats; Repeat++)
		{
			CLayer &Layer = m_Recipe.m_Layers.emplace_back();
			Layer.m_Source = Source;
			for(std::string_view Word : Settings)
			{
				if(!SetLayer(Layer, Word, Repeat))
					return false;
			}
			// If the layer as a whole can't be played, the source is to blame and not the last
			// setting.
			m_Word = Source;
			if(!CanPlay(Layer))
				return false;
		}
		return true;
	}

	bool SetSound(std::string_view Word)
	{
		const auto [Key, Value] = Choose(Word, 0);
		if(Key == "variants")
		{
			// Text that is no number becomes 0 and is refused, which also keeps SetNumber() from
			// dividing by zero.
			m_Recipe.m_NumVariants = static_cast<int>(ParseNumber(Value).value_or(0));
			return m_Recipe.m_NumVariants > 0;
		}
		const auto *pSetting = Find(SOUND_NUMBERS, Key);
		return pSetting && SetNumber(m_Recipe.*pSetting->m_pMember, Value);
	}

	bool SetLayer(CLayer &Layer, std::string_view Word, size_t Repeat)
	{
		const auto [Key, Value] = Choose(Word, Repeat);
		if(const auto *pSetting = Find(LAYER_NUMBERS, Key))
			return SetNumber(Layer.*pSetting->m_pMember, Value);
		if(const auto *pSetting = Find(LAYER_GLIDES, Key))
			return SetGlide(Layer.*pSetting->m_pMember, Value);
		return Key == "vowel" && SetVowels(Layer, Value);
	}

	// Gives the key of `key=value`, and that part of the value which is meant for this variant and repeat.
	std::pair<std::string_view, std::string_view> Choose(std::string_view Word, size_t Repeat)
	{
		// Kept before anything can fail, for the error message. SetNumber() also draws its random
		// start from this text.
		m_Word = Word;
		const CWords Sides = Split(Word, '=');
		const CWords Variants = Split(Sides.back(), '|');
		// Short lists start over: with `a|b`, a third variant gets a again.
		const CWords Repeats = Split(Variants[m_Variant % Variants.size()], ',');
		m_NumRepeats = std::max(m_NumRepeats, Repeats.size());
		// These views point into Word and not into the local lists, so they stay valid. A word
		// without `=` is both key and value.
		return {Sides.front(), Repeats[Repeat % Repeats.size()]};
	}

	bool SetNumber(float &Number, std::string_view Value) const
	{
		const CWords Ends = Split(Value, '~');
		const std::optional<float> From = ParseNumber(Ends.front());
		const std::optional<float> To = ParseNumber(Ends.back());
		if(!From || !To)
			return false;

		// Evenly spaced from a random start, because independent draws could make two variants alike.
		const float Start = CRandom(m_Word, m_Recipe.m_Layers.size()).Fraction();
		// The start is the same for each variant as long as the word and the number of layers are.
		// With four variants and a start of 0.6, `10~20` gives 16, 18.5, 11 and 13.5. A single
		// value is both ends, and comes out unchanged.
		Number = std::lerp(*From, *To, std::fmod(Start + static_cast<float>(m_Variant) / m_Recipe.m_NumVariants, 1.0f));
		return true;
	}

	bool SetGlide(CGlide &Glide, std::string_view Value) const
	{
		for(std::string_view Point : Split(Value, '>'))
		{
			float Hertz = 0;
			// CGlide stores logarithms, which zero and negative frequencies don't have.
			if(!SetNumber(Hertz, Point) || Hertz < 1)
				return false;
			// Transposes every glide in the table, filters and flutter included. Add() appends, so
			// giving a key twice lengthens its glide, whereas a number is overwritten.
			Glide.Add(Hertz * FromSemitones(m_Recipe.m_Transpose));
		}
		return true;
	}

	// Each vowel adds one point to every formant, which keeps their glides in step. The formants
	// aren't transposed, so the throat keeps its size when the pitch moves.
	static bool SetVowels(CLayer &Layer, std::string_view Value)
	{
		for(std::string_view Point : Split(Value, '>'))
		{
			const CVowel *pVowel = Find(VOWELS, Point);
			if(!pVowel)
				return false;
			for(int i = 0; i < NUM_FORMANTS; i++)
				Layer.m_aFormants[i].Add(pVowel->m_aFormants[i]);
		}
		return true;
	}

	int m_Variant;
	size_t m_NumRepeats = 1;
	std::string m_Word;
	CRecipe m_Recipe;
};
} // namespace

std::optional<CRecipe> ReadRecipe(const std::filesystem::path &Path, int Variant)
{
	std::ifstream File(Path);
	CParser Parser(Variant);
	std::string Line;
	for(int Number = 1; std::getline(File, Line); Number++)
	{
		// Joins lines before AddLine() cuts off comments, so a # also hides the lines joined on
		// after it. Number counts them all, and an error names the last one.
		for(std::string More; Line.ends_with('\\') && std::getline(File, More); Number++)
			Line.replace(Line.size() - 1, 1, More);
		if(!Parser.AddLine(Line))
		{
			std::fprintf(
				stderr, "%s:%d: '%s' is unknown or incomplete\n", Path.c_str(), Number, Parser.Culprit().c_str());
			return std::nullopt;
		}
	}

	CRecipe Recipe = Parser.Recipe();
	// A file that can't be opened gives no lines, and so ends up here too.
	if(Recipe.m_Layers.empty())
	{
		std::fprintf(stderr, "%s: no layers could be read\n", Path.c_str());
		return std::nullopt;
	}
	// The name matters beyond messages: it names the output file, and MixDown() seeds its random
	// numbers with it. The suffix therefore gives each variant its own file and its own noise.
	Recipe.m_Name = Path.stem();
	if(Recipe.m_NumVariants > 1)
	{
		char aSuffix[16];
		// Variants count from 0 inside and from 1 in names, so the first ends in -01.
		std::snprintf(aSuffix, sizeof(aSuffix), "-%02d", Variant + 1);
		Recipe.m_Name += aSuffix;
	}
	return Recipe;
}
