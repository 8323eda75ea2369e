// Feeds the input from SDL's keyboard, mouse and event queue.
#include "engine/client/input_base.h"
#include "engine/graphics.h"
#include "engine/shared/config.h"

#include <SDL.h>

#include <algorithm>

// SDL's key symbols serve as key codes unchanged, so the mouse codes have to begin exactly where
// the symbols end or the two would clash.
static_assert(static_cast<int>(SDLK_LAST) == KEY_MOUSE1, "the mouse codes follow SDL's key symbols");

static constexpr int KEY_REPEAT_DELAY_MS = 500;
static constexpr int KEY_REPEAT_INTERVAL_MS = 30;

namespace
{
// SDL numbers the middle button before the right one, and reports the wheel as buttons 4 and 5.
struct CMouseButton
{
	int m_Button;
	// The key that ReadHeldKeys sets; m_EventKey is the one sent for presses and releases. They
	// differ only for the wheel.
	int m_HeldKey;
	int m_EventKey;
};
} // namespace

static constexpr CMouseButton MOUSE_BUTTONS[] = {
	{SDL_BUTTON_LEFT, KEY_MOUSE1, KEY_MOUSE1},
	{SDL_BUTTON_RIGHT, KEY_MOUSE2, KEY_MOUSE2},
	{SDL_BUTTON_MIDDLE, KEY_MOUSE3, KEY_MOUSE3},
	{SDL_BUTTON_WHEELUP, KEY_MOUSE4, KEY_MOUSEWHEELUP},
	{SDL_BUTTON_WHEELDOWN, KEY_MOUSE5, KEY_MOUSEWHEELDOWN},
	{6, KEY_MOUSE6, KEY_MOUSE6},
	{7, KEY_MOUSE7, KEY_MOUSE7},
	{8, KEY_MOUSE8, KEY_MOUSE8},
};

namespace
{
class CInput : public CInputBase
{
public:
	void MouseModeRelative() override { SetGrabbed(true); }
	void MouseModeAbsolute() override { SetGrabbed(false); }
	void MouseRelative(float *x, float *y) override;

	void Init() override;
	int Update() override;

private:
	void SetGrabbed(bool Grabbed);
	void ReadHeldKeys();
	void OnMouseButton(const SDL_MouseButtonEvent &Event);

	IEngineGraphics *m_pGraphics = nullptr;
	bool m_Grabbed = false;
};
} // namespace

void CInput::Init()
{
	m_pGraphics = Kernel()->RequestInterface<IEngineGraphics>();
	// Without this SDL leaves keysym.unicode at 0 and no text could be typed.
	SDL_EnableUNICODE(1);
	// Repeats arrive as further SDL_KEYDOWN events, so a key held down reaches OnPress and
	// OnCharacter again and again.
	SDL_EnableKeyRepeat(KEY_REPEAT_DELAY_MS, KEY_REPEAT_INTERVAL_MS);
}

void CInput::SetGrabbed(bool Grabbed)
{
	// Remembered even when m_InpGrab is off, since MouseRelative then does the grabbing by hand.
	m_Grabbed = Grabbed;
	SDL_ShowCursor(Grabbed ? SDL_DISABLE : SDL_ENABLE);
	if(g_Config.m_InpGrab)
		SDL_WM_GrabInput(Grabbed ? SDL_GRAB_ON : SDL_GRAB_OFF);
}

// With neither a real grab nor relative mode the movement is zero.
void CInput::MouseRelative(float *x, float *y)
{
	int MovedX = 0;
	int MovedY = 0;
	if(g_Config.m_InpGrab)
		SDL_GetRelativeMouseState(&MovedX, &MovedY);
	else if(m_Grabbed)
	{
		// Without a real grab the pointer is kept in the window by putting it back in the middle.
		const int CenterX = m_pGraphics->m_ScreenWidth / 2;
		const int CenterY = m_pGraphics->m_ScreenHeight / 2;
		// Read before the warp, which would overwrite it. In an 800 x 600 window a pointer at
		// (410, 295) has moved by (10, -5) from the middle at (400, 300).
		SDL_GetMouseState(&MovedX, &MovedY);
		SDL_WarpMouse(CenterX, CenterY);
		MovedX -= CenterX;
		MovedY -= CenterY;
	}

	// The setting is a percentage: 200 turns a movement of 10 into 20.
	const float Sensitivity = g_Config.m_InpMousesens / 100.0f;
	*x = MovedX * Sensitivity;
	*y = MovedY * Sensitivity;
}

void CInput::ReadHeldKeys()
{
	int NumKeys = 0;
	const Uint8 *pHeld = SDL_GetKeyState(&NumKeys);
	// Stops below the mouse codes, which the loop over the buttons handles, and within the array
	// that SDL returned.
	for(int Key = 0; Key < std::min<int>(NumKeys, KEY_MOUSE1); Key++)
	{
		if(pHeld[Key])
			SetKeyHeld(Key);
	}

	const Uint8 HeldButtons = SDL_GetMouseState(nullptr, nullptr);
	for(const CMouseButton &Button : MOUSE_BUTTONS)
	{
		// SDL_BUTTON(n) is the bit 1 << (n - 1), so button 8 is 128 and still fits into the Uint8.
		if(HeldButtons & SDL_BUTTON(Button.m_Button))
			SetKeyHeld(Button.m_HeldKey);
	}
}

void CInput::OnMouseButton(const SDL_MouseButtonEvent &Event)
{
	const CMouseButton *pButton = std::ranges::find(MOUSE_BUTTONS, Event.button, &CMouseButton::m_Button);
	// Buttons missing from the table are ignored.
	if(pButton == std::end(MOUSE_BUTTONS))
		return;
	if(Event.type == SDL_MOUSEBUTTONDOWN)
		OnPress(pButton->m_EventKey);
	else
		OnRelease(pButton->m_EventKey);
}

// Polls what is held and then turns queued events into presses, releases and characters. Returns 1
// once the window is asked to close, otherwise 0.
int CInput::Update()
{
	// Gives the pointer back when the window loses the focus. Nothing here takes it again; that
	// needs another call to MouseModeRelative.
	if(m_Grabbed && !m_pGraphics->WindowActive())
		MouseModeAbsolute();

	BeginFrame();
	ReadHeldKeys();

	SDL_Event Event;
	while(SDL_PollEvent(&Event))
	{
		switch(Event.type)
		{
		case SDL_KEYDOWN:
			OnCharacter(Event.key.keysym.unicode);
			OnPress(Event.key.keysym.sym);
			break;
		case SDL_KEYUP: OnRelease(Event.key.keysym.sym); break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP: OnMouseButton(Event.button); break;
		// Leaves at once, so events behind this one stay in the queue.
		case SDL_QUIT: return 1;
		default: break;
		}
	}
	return 0;
}

// The caller owns the result. Init has to run before Update, which uses m_pGraphics.
std::unique_ptr<IEngineInput> CreateEngineInput()
{
	return std::make_unique<CInput>();
}
