// Writes a run to a ghost file while it is being played, a chunk for every ten seconds.
#pragma once

#include "engine/ghost.h"
#include "engine/shared/recording_file.h"

#include <span>

class CGhostRecorder : public IGhostRecorder
{
public:
	CGhostRecorder();

	// Where a player's run is kept until it has a time.
	static void TemporaryName(std::span<char> Buffer, const char *pMapName, unsigned MapCrc, const char *pPlayerName);

	// -1 while recording, or when the file can't be created.
	int Start(IStorage *pStorage, IConsole *pConsole, const char *pFilename, const char *pMapName, unsigned MapCrc,
		const char *pPlayerName, const char *pSkinName, int UseCustomColor, int ColorBody, int ColorFeet);

	bool IsRecording() const override { return m_File.IsOpen(); }
	void AddInfos(const CGhostCharacter *pSample) override;
	int Stop(float Time) override;

private:
	void WriteData();

	CRecordingFile m_File;
	IConsole *m_pConsole = nullptr;
	CGhostHeader m_Header; // counts the samples written so far
	CGhostCharacter m_aBuffer[CHUNK_SAMPLES];
	int m_NumBuffered = 0;
};
