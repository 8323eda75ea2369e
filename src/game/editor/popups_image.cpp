// The popups of images: the commands of the selected image, and the choice of an image for a layer, which reports
// through two values that the property row reads.
#include "game/editor/editor.h"

#include "engine/input.h"
#include "engine/keys.h"
#include "game/client/scrolled_rows.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float BUTTON_HEIGHT = 12.0f;
constexpr float FIRST_GAP = 2.0f;
constexpr float BUTTON_GAP = 10.0f;

constexpr int NO_CHOICE = -100;
constexpr int NO_IMAGE = -1;
constexpr float SELECT_POPUP_WIDTH = 400.0f;
constexpr float SELECT_POPUP_HEIGHT = 300.0f;
constexpr float SELECT_LIST_WIDTH = 80.0f;
constexpr float SELECT_ROW_GAP = 2.0f;
constexpr float SELECT_PREVIEW_MARGIN = 10.0f;
constexpr int SELECT_ROWS_PER_NOTCH = 3; // of the mouse wheel
constexpr float FIT_TOLERANCE = 0.01f; // rounding must not hide a row that stands on the list's edge
} // namespace

// The image chosen in the popup, NO_CHOICE until the user chooses, and the choice that the popup shows as current.
int g_SelectImageSelected = NO_CHOICE;
int g_SelectImageCurrent = NO_CHOICE;
// How far the list is scrolled, from 0 at its top to 1 at its end.
static float gs_SelectImageScroll = 0.0f;
// Where the wheel scrolls the list, as it was last drawn, and whether there was anything to scroll.
static CUIRect gs_SelectImageWheelArea = {};
static bool gs_SelectImageListScrolls = false;

void PopupSelectImageInvoke(CEditor *pEditor, int Current, float x, float y)
{
	static int s_PopupID = 0;
	g_SelectImageSelected = NO_CHOICE;
	g_SelectImageCurrent = Current;
	gs_SelectImageScroll = 0.0f;
	gs_SelectImageListScrolls = false;
	pEditor->UiInvokePopupMenu(&s_PopupID, 0, x, y, SELECT_POPUP_WIDTH, SELECT_POPUP_HEIGHT, CEditor::PopupSelectImage);
}

int PopupSelectImageResult()
{
	if(g_SelectImageSelected == NO_CHOICE)
		return NO_CHOICE;
	g_SelectImageCurrent = std::exchange(g_SelectImageSelected, NO_CHOICE);
	return g_SelectImageCurrent;
}

bool PopupSelectImageTakesWheel(CEditor *pEditor)
{
	// The popup is drawn after the map view has zoomed, so this is where it was in the frame before.
	return CEditor::IsPopupOpen(CEditor::PopupSelectImage) && gs_SelectImageListScrolls &&
		pEditor->UI()->MouseInside(gs_SelectImageWheelArea);
}

// Whether a row lies wholly inside the list.
static bool Fits(const CUIRect &Row, const CUIRect &List)
{
	return Row.y >= List.y - FIT_TOLERANCE && Row.y + Row.h <= List.y + List.h + FIT_TOLERANCE;
}

int CEditor::PopupSelectImage(CEditor *pEditor, CUIRect View)
{
	const auto &Images = pEditor->m_Map.m_Images;
	const CUIRect WheelArea = View;
	const bool MouseOver = pEditor->UI()->MouseInside(View);
	const CUIRect List = View.CutLeft(SELECT_LIST_WIDTH);
	View.Margin(SELECT_PREVIEW_MARGIN, &View);

	// The wheel moves the list by whole rows while the mouse is over the popup.
	const float RowHeight = (BUTTON_HEIGHT + SELECT_ROW_GAP) * CUIRect::Scale();
	const int NumRows = Images.size() + 1; // "None" and the images
	CScrolledRows Rows(List, RowHeight, NumRows, gs_SelectImageScroll);
	if(MouseOver && pEditor->Input()->KeyPresses(KEY_MOUSEWHEELUP))
		Rows.ScrollBy(-SELECT_ROWS_PER_NOTCH);
	if(MouseOver && pEditor->Input()->KeyPresses(KEY_MOUSEWHEELDOWN))
		Rows.ScrollBy(SELECT_ROWS_PER_NOTCH);
	gs_SelectImageScroll = Rows.ScrollValue();
	gs_SelectImageWheelArea = WheelArea;
	gs_SelectImageListScrolls = Rows.Scrolls();

	// The preview follows the mouse over the list, and otherwise shows the current choice.
	int Shown = g_SelectImageCurrent;
	static int s_NoneButton = 0;
	for(int i = NO_IMAGE; i < Images.size(); i++)
	{
		// Rows that are scrolled away, or that don't fit below the others, would stand over the popup's frame or
		// outside the popup, where a click closes it.
		const CUIRect Row = Rows.RowRect(i - NO_IMAGE).CutTop(BUTTON_HEIGHT);
		if(!Fits(Row, List))
			continue;
		if(pEditor->UI()->MouseInside(Row))
			Shown = i;
		const void *pID = i == NO_IMAGE ? static_cast<const void *>(&s_NoneButton) : Images[i]->m_aName;
		const char *pName = i == NO_IMAGE ? "None" : Images[i]->m_aName;
		if(pEditor->DoButton_MenuItem(pID, pName, i == g_SelectImageCurrent, &Row, 0, nullptr))
			g_SelectImageSelected = i;
	}

	IGraphics *pGraphics = pEditor->Graphics();
	pGraphics->TextureSet(Images.has_index(Shown) ? Images[Shown]->m_TexID : IGraphics::NO_TEXTURE);
	pGraphics->BlendNormal();
	pGraphics->QuadsBegin();
	pGraphics->DrawQuadTL(View.x, View.y, View.w, View.h);
	pGraphics->QuadsEnd();
	return 0;
}

int CEditor::PopupImage(CEditor *pEditor, CUIRect View)
{
	CEditorMap &Map = pEditor->m_Map;
	if(!Map.m_Images.has_index(pEditor->m_SelectedImage))
		return 1;
	const CEditorImage *pImage = Map.m_Images[pEditor->m_SelectedImage].get();

	View.CutTop(FIRST_GAP);
	static int s_ExternalButton = 0;
	CUIRect Button = View.CutTop(BUTTON_HEIGHT);
	// An image without its picture would be embedded empty, and the name of its file lost.
	const bool External = pImage->m_External;
	const bool CanToggle = !External || pImage->HasPixels();
	if(pEditor->DoButton_MenuItem(&s_ExternalButton, External ? "Embed" : "Make external", CanToggle ? 0 : -1, &Button,
		   0, External ? "Embeds the image into the map file." : "Removes the image from the map file.") &&
		CanToggle)
	{
		Map.SetImageExternal(pEditor->m_SelectedImage, !External);
		return 1;
	}

	View.CutTop(BUTTON_GAP);
	static int s_ReplaceButton = 0;
	Button = View.CutTop(BUTTON_HEIGHT);
	if(pEditor->DoButton_MenuItem(&s_ReplaceButton, "Replace", 0, &Button, 0, "Replaces the image with a new one"))
	{
		pEditor->InvokeFileDialog(
			IStorage::TYPE_ALL, FILETYPE_IMG, "Replace Image", "Replace", "mapres", "", ReplaceImage, pEditor);
		return 1;
	}

	View.CutTop(BUTTON_GAP);
	static int s_RemoveButton = 0;
	Button = View.CutTop(BUTTON_HEIGHT);
	if(pEditor->DoButton_MenuItem(&s_RemoveButton, "Remove", 0, &Button, 0, "Removes the image from the map"))
	{
		Map.DeleteImage(pEditor->m_SelectedImage);
		pEditor->m_SelectedImage = std::max(0, std::min(pEditor->m_SelectedImage, Map.m_Images.size() - 1));
		return 1;
	}
	return 0;
}
