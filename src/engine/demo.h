// Demos are recordings of what a server sent: the map, and then the snapshots and messages tick by tick. These are the
// recorder and the player as the game sees them; engine/shared/demo.h describes the file.
#pragma once

#include "base/byte_order.h"
#include "engine/kernel.h"

class IStorage;

struct CDemoHeader
{
	static constexpr char MARKER[] = "ZUDADO";
	static constexpr int VERSION = 3;

	char m_aMarker[sizeof(MARKER)] = {};
	unsigned char m_Version = 0;
	char m_aNetVersion[64] = {};
	char m_aMapName[64] = {};
	CBigEndian32 m_MapSize;
	CBigEndian32 m_MapCrc;
	char m_aType[8] = {};
	CBigEndian32 m_Length; // in seconds; 0 until the recording stops
	char m_aTimestamp[20] = {};
};
static_assert(sizeof(CDemoHeader) == 176);

class IDemoRecorder : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "demorecorder";

	virtual bool IsRecording() const = 0;

	// 0 when the file now holds the whole recording; -1 when some of it was lost, or nothing was being recorded.
	virtual int Stop() = 0;

	// In whole seconds.
	virtual int Length() const = 0;

	// The file being recorded to, or "". Manual, automatic and race demos share the recorder; this tells them apart.
	virtual const char *Filename() const = 0;
};

class IDemoPlayer : public IInterface
{
public:
	static constexpr const char *INTERFACE_NAME = "demoplayer";

	enum
	{
		DEMOTYPE_INVALID = 0,
		DEMOTYPE_CLIENT,
		DEMOTYPE_SERVER,
	};

	// A tick is -1 while it is not known, and never below that.
	struct CInfo
	{
		bool m_Paused = false;
		float m_Speed = 1.0f;
		int m_FirstTick = -1;
		int m_CurrentTick = -1;
		int m_LastTick = -1;
	};

	virtual void SetSpeed(float Speed) = 0;

	// Seeks to a fraction of the demo, from 0 up to but not including 1. The ticks on the way there from the nearest
	// keyframe are played, even while paused. -1 without a demo or for any other fraction.
	virtual int SetPos(float Fraction) = 0;

	virtual void Pause() = 0;
	virtual void Unpause() = 0;
	virtual const CInfo *BaseInfo() const = 0;

	// The loaded file's name without its folders.
	virtual const char *GetDemoName() const = 0;

	// Reads any file's header, and tells whether it is that of a playable demo. Its texts are terminated.
	virtual bool GetDemoInfo(
		IStorage *pStorage, const char *pFilename, int StorageType, CDemoHeader *pHeader) const = 0;

	virtual int GetDemoType() const = 0;
};
