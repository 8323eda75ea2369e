// The yardstick for the client's window: SDL and OpenGL at 800 x 600 and nothing else. It shows frames until it is
// killed: empty ones, or with "layers" as its last argument four blended textures that each fill the window.
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

static constexpr int WIDTH = 800;
static constexpr int HEIGHT = 600;
static constexpr int NUM_LAYERS = 4;

static GLuint CreateNoiseTexture()
{
	std::vector<uint32_t> Pixels(static_cast<size_t>(WIDTH) * HEIGHT);
	std::ranges::generate(Pixels, std::mt19937());

	GLuint Texture = 0;
	glGenTextures(1, &Texture);
	glBindTexture(GL_TEXTURE_2D, Texture);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
	glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, WIDTH, HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
	return Texture;
}

static void FillWindow(GLuint Texture)
{
	constexpr float CORNERS[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	glBindTexture(GL_TEXTURE_2D, Texture);
	glBegin(GL_QUADS);
	for(const auto &[x, y] : CORNERS)
	{
		glTexCoord2f(x, y);
		glVertex2f(2 * x - 1, 2 * y - 1);
	}
	glEnd();
}

int main(int argc, char **argv)
{
	if(SDL_Init(SDL_INIT_VIDEO) < 0 || SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) < 0 ||
		!SDL_SetVideoMode(WIDTH, HEIGHT, 0, SDL_OPENGL))
		return 1;

	std::vector<GLuint> Layers(std::string_view(argv[argc - 1]) == "layers" ? NUM_LAYERS : 0);
	std::ranges::generate(Layers, CreateNoiseTexture);
	glEnable(GL_TEXTURE_2D);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

	while(true)
	{
		if(Layers.empty())
			glClear(GL_COLOR_BUFFER_BIT);
		std::ranges::for_each(Layers, FillWindow);
		SDL_GL_SwapBuffers();
		glFinish();
	}
}
