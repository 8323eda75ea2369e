/*
 * Carries out the base class's hooks with OpenGL calls and keeps one OpenGL texture name per slot.
 * Init needs a current context, sets the state that later drawing relies on and loads the null
 * texture. After that, MapScreen sets the projection, and finished batches arrive in DrawVertices.
 * ScreenshotDirect reads the frame back and writes it as a PNG.
 */
#include "engine/client/graphics_opengl.h"

#include "base/math.h"
#include "base/mem.h"
#include "base/str.h"
#include "engine/client/png.h"
#include "engine/console.h"
#include "engine/shared/config.h"
#include "engine/shared/staged_file.h"
#include "engine/storage.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

// The planes are distances along negative z, so depths from -1 to -10 are visible. VERTEX_DEPTH,
// at -5, has to stay between them or nothing is drawn.
static constexpr float NEAR_PLANE = 1.0f;
static constexpr float FAR_PLANE = 10.0f;

// Used both for the layout of incoming pixels and for the uncompressed storage format.
static GLenum PlainFormat(int Format)
{
	switch(Format)
	{
	case CImageInfo::FORMAT_RGB: return GL_RGB;
	case CImageInfo::FORMAT_ALPHA: return GL_ALPHA;
	default: return GL_RGBA;
	}
}

// These are generic formats: the driver picks the actual compression.
static GLenum CompressedFormat(int Format)
{
	switch(Format)
	{
	case CImageInfo::FORMAT_RGB: return GL_COMPRESSED_RGB_ARB;
	case CImageInfo::FORMAT_ALPHA: return GL_COMPRESSED_ALPHA_ARB;
	default: return GL_COMPRESSED_RGBA_ARB;
	}
}

static void FlipRows(unsigned char *pPixels, size_t Pitch, int Height)
{
	// Swaps the outer rows and moves inwards. With five rows it swaps 0 with 4 and 1 with 3, and
	// row 2 stays.
	for(int Top = 0, Bottom = Height - 1; Top < Bottom; Top++, Bottom--)
		std::swap_ranges(pPixels + Top * Pitch, pPixels + (Top + 1) * Pitch, pPixels + Bottom * Pitch);
}

int CGraphics_OpenGL::Init()
{
	m_pStorage = Kernel()->RequestInterface<IStorage>();
	m_pConsole = Kernel()->RequestInterface<IConsole>();

	glEnable(GL_BLEND);
	glDisable(GL_CULL_FACE);
	// With no depth test, whatever is drawn later covers what came before, so the order of calls
	// decides.
	glDisable(GL_DEPTH_TEST);
	glMatrixMode(GL_MODELVIEW);
	glLoadIdentity();
	// Together with the alpha test this drops fully transparent pixels.
	glAlphaFunc(GL_GREATER, 0.0f);
	glEnable(GL_ALPHA_TEST);
	glDepthMask(GL_FALSE);

	// OpenGL would pad rows to four bytes; no picture of ours is padded.
	glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
	glPixelStorei(GL_PACK_ALIGNMENT, 1);

	LoadNullTexture();
	return 0;
}

void CGraphics_OpenGL::Clear(float r, float g, float b)
{
	glClearColor(r, g, b, 0.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CGraphics_OpenGL::ClipEnable(int x, int y, int w, int h)
{
	// OpenGL would refuse a negative size and keep the previous rectangle.
	const int64_t Bottom = static_cast<int64_t>(m_ScreenHeight) - y - h;
	// Scissor boxes are measured from the bottom of the window: at a height of 600, y = 100 and h
	// = 50 give 600 - 100 - 50 = 450. The sum is done in 64 bits so that extreme arguments
	// saturate instead of overflowing.
	glScissor(x, saturate_to_int(Bottom), std::max(w, 0), std::max(h, 0));
	glEnable(GL_SCISSOR_TEST);
}

void CGraphics_OpenGL::ClipDisable()
{
	glDisable(GL_SCISSOR_TEST);
}

void CGraphics_OpenGL::MapScreen(float TopLeftX, float TopLeftY, float BottomRightX, float BottomRightY)
{
	// Stores the corners for GetScreen, which reads them from the base class.
	CGraphicsBase::MapScreen(TopLeftX, TopLeftY, BottomRightX, BottomRightY);
	glMatrixMode(GL_PROJECTION);
	// glOrtho multiplies the current matrix, so without this the mappings would pile up.
	glLoadIdentity();
	glOrtho(TopLeftX, BottomRightX, BottomRightY, TopLeftY, NEAR_PLANE, FAR_PLANE);
}

void CGraphics_OpenGL::BlendNone()
{
	glDisable(GL_BLEND);
}

void CGraphics_OpenGL::BlendNormal()
{
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CGraphics_OpenGL::BlendAdditive()
{
	glEnable(GL_BLEND);
	// The destination keeps its full weight, so drawing can only brighten it.
	glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void CGraphics_OpenGL::DrawVertices(EDrawing Drawing, std::span<const CVertex> Vertices)
{
	// The span must not be empty, which Flush sees to. OpenGL reads the vertices during
	// glDrawArrays, so the batch can be refilled once this returns.
	glVertexPointer(3, GL_FLOAT, sizeof(CVertex), &Vertices[0].m_X);
	glTexCoordPointer(2, GL_FLOAT, sizeof(CVertex), &Vertices[0].m_TexCoord);
	glColorPointer(4, GL_FLOAT, sizeof(CVertex), &Vertices[0].m_Color);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_COLOR_ARRAY);
	glDrawArrays(Drawing == DRAWING_QUADS ? GL_QUADS : GL_LINES, 0, static_cast<GLsizei>(Vertices.size()));
}

void CGraphics_OpenGL::CreateTexture(int Slot, int Width, int Height, int Format, const void *pData, int StoreFormat)
{
	// Compression concerns only how the texture is stored; the pixels passed in are still
	// described by Format.
	const GLenum InternalFormat =
		g_Config.m_GfxTextureCompression ? CompressedFormat(StoreFormat) : PlainFormat(StoreFormat);
	glGenTextures(1, &m_aTextureNames[Slot]);
	// The new texture stays bound, so an earlier one must be set again before drawing with it.
	glBindTexture(GL_TEXTURE_2D, m_aTextureNames[Slot]);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	// This filter needs the mipmap levels that gluBuild2DMipmaps builds below; without them the
	// texture would be incomplete.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
	gluBuild2DMipmaps(
		GL_TEXTURE_2D, static_cast<GLint>(InternalFormat), Width, Height, PlainFormat(Format), GL_UNSIGNED_BYTE, pData);
}

void CGraphics_OpenGL::DeleteTexture(int Slot)
{
	glDeleteTextures(1, &m_aTextureNames[Slot]);
}

void CGraphics_OpenGL::BindTexture(int Slot)
{
	if(Slot == NO_TEXTURE)
	{
		// Vertices then show their plain colours.
		glDisable(GL_TEXTURE_2D);
		return;
	}
	glEnable(GL_TEXTURE_2D);
	glBindTexture(GL_TEXTURE_2D, m_aTextureNames[Slot]);
}

void CGraphics_OpenGL::ScreenshotDirect(const char *pFilename)
{
	const size_t Pitch = static_cast<size_t>(m_ScreenWidth) * CImageInfo::BytesPerPixel(CImageInfo::FORMAT_RGB);
	const size_t Size = Pitch * m_ScreenHeight;
	const auto pPixels = mem_alloc_array(unsigned char, Size);
	if(!pPixels)
		return;
	glReadPixels(0, 0, m_ScreenWidth, m_ScreenHeight, GL_RGB, GL_UNSIGNED_BYTE, pPixels.get());
	// OpenGL returns the bottom row first, while a PNG starts at the top.
	FlipRows(pPixels.get(), Pitch, m_ScreenHeight);

	array<unsigned char> Png;
	CStagedFile File;
	// Each step runs only if the one before it succeeded, so Commit is reached only after a
	// complete write.
	const bool Saved = EncodePng({m_ScreenWidth, m_ScreenHeight, CImageInfo::FORMAT_RGB, pPixels.get()}, &Png) &&
		File.Open(m_pStorage, pFilename) && File.Write(Png.begin(), Png.size()) && File.Commit();
	if(!Saved)
		return;

	char aFullName[IStorage::MAX_PATH_LENGTH];
	m_pStorage->GetFullName(pFilename, IStorage::TYPE_SAVE, aFullName, sizeof(aFullName));
	m_pConsole->Printf(IConsole::LEVEL_STANDARD, "client", "saved screenshot to '%s'", aFullName);
}
