// Reads the text files that pair names with values: the translations, and the indexes of the languages and of the
// country flags.
//
//   # Comments and empty lines may stand wherever a name may.
//   name
//   == value
//
// A pair whose second line is wrong or missing is reported on the console and left out.
#pragma once

#include "engine/shared/line_reader.h"

class IConsole;

class CPairReader
{
public:
	// They differ in the wording of the reports and in the longest name.
	enum EKind
	{
		TRANSLATION,
		INDEX,
	};

	// The file stays the caller's to close. Reports are printed under pSystem.
	CPairReader(IOINTERNAL *pFile, EKind Kind, IConsole *pConsole, const char *pSystem);

	// Moves to the next good pair; false at the end of the file.
	bool Next();
	// Valid until the next move.
	const char *Name() const { return m_aName; }
	const char *Value() const { return m_pValue; }

private:
	static constexpr int TRANSLATION_NAME_SIZE = 512;
	static constexpr int INDEX_NAME_SIZE = 128;

	bool NextName();

	CLineReader m_Lines;
	EKind m_Kind;
	IConsole *m_pConsole;
	const char *m_pSystem;
	char m_aName[TRANSLATION_NAME_SIZE] = "";
	const char *m_pValue = "";
};
