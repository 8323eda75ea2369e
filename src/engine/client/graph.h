// The latest samples of some measurement, each with a colour, drawn as a line for the debug overlay.
#pragma once

class IGraphics;

class CGraph
{
public:
	static constexpr int MAX_VALUES = 128;

	// The range that is drawn. Values outside it are kept, and drawn outside the frame.
	float m_Min = 0.0f;
	float m_Max = 0.0f;

	void Init(float Min, float Max);
	void ScaleMax();
	void ScaleMin();
	void Add(float Value, float r, float g, float b);

	// Font is a texture for IGraphics::QuadsText.
	void Render(IGraphics *pGraphics, int Font, float x, float y, float w, float h, const char *pDescription) const;

private:
	struct CSample
	{
		float m_Value = 0.0f;
		float m_R = 0.0f;
		float m_G = 0.0f;
		float m_B = 0.0f;
	};

	void RenderSamples(IGraphics *pGraphics, float x, float y, float w, float h) const;

	CSample m_aSamples[MAX_VALUES];
	int m_Index = 0; // of the newest sample
};
