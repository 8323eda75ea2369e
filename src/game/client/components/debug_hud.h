// Two panels for developers: the tuning in effect beside the standard one, with a plot of the velocity ramp
// (dbg_tuning), and the local character's speed and position with the protocol's corrections (debug).
#pragma once

#include "game/client/component.h"

class CDebugHud : public CComponent
{
public:
	void OnRender() override;

private:
	void RenderTuning() const;
	void RenderRampPlot() const;
	void RenderNetCorrections() const;

	float Ramp(float Speed) const;
	[[gnu::format(printf, 4, 5)]] void RenderValue(float Right, int Row, const char *pFormat, ...) const;
};
