// The four fake devices together, ready to stand in for the real ones in a kernel.
#pragma once

#include "support/devices/fake_graphics.h"
#include "support/devices/fake_input.h"
#include "support/devices/fake_sound.h"
#include "support/devices/fake_text_render.h"

// Over a megabyte, because of the vertex batch: keep it in a fixture or on the heap.
struct CFakeDevices
{
	CFakeGraphics m_Graphics;
	CFakeSound m_Sound;
	CFakeInput m_Input;
	CFakeTextRender m_TextRender{&m_Graphics};

	// Registers each under both of its names.
	bool Register(IKernel *pKernel)
	{
		return pKernel->RegisterInterface<IEngineGraphics>(&m_Graphics) &&
			pKernel->RegisterInterface<IGraphics>(&m_Graphics) && pKernel->RegisterInterface<IEngineSound>(&m_Sound) &&
			pKernel->RegisterInterface<ISound>(&m_Sound) && pKernel->RegisterInterface<IEngineInput>(&m_Input) &&
			pKernel->RegisterInterface<IInput>(&m_Input) &&
			pKernel->RegisterInterface<IEngineTextRender>(&m_TextRender) &&
			pKernel->RegisterInterface<ITextRender>(&m_TextRender);
	}
};
