#include "engine/client/application.h"
#include "engine/editor.h"
#include "engine/game_client.h"
#include "engine/graphics.h"
#include "engine/input.h"
#include "engine/sound.h"
#include "engine/text_render.h"

#include <memory>

int main(int argc, char **argv)
{
	// Each may use those above it to the very end, since they are destroyed in reverse.
	const auto pApplication = std::make_unique<CApplication>(argc, argv);
	const std::unique_ptr<IEngineGraphics> pGraphics(CreateEngineGraphics());
	const std::unique_ptr<IEngineSound> pSound(CreateEngineSound());
	const std::unique_ptr<IEngineInput> pInput(CreateEngineInput());
	const std::unique_ptr<IEngineTextRender> pTextRender(CreateEngineTextRender());
	const std::unique_ptr<IEditor> pEditor(CreateEditor());

	return pApplication->Run(
		{pGraphics.get(), pSound.get(), pInput.get(), pTextRender.get(), pEditor.get(), CreateGameClient()});
}
