// SDL game controllers feeding the merged gamepad state. SDL numbers the buttons as PadButton
// does; the triggers and the left stick come as axes.
#include "shell/sdl_gamepads.h"

#include "host_common/gamepads.h"
#include "host_common/key_names.h"
#include "host_common/settings_names.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <SDL.h>
#include <map>
#include <utility>

namespace {

constexpr bool SameNumber(SDL_GameControllerButton sdl, PadButton ours) {
    return static_cast<int>(sdl) == static_cast<int>(ours);
}
static_assert(SameNumber(SDL_CONTROLLER_BUTTON_A, kPadA) &&
              SameNumber(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight) &&
              SameNumber(SDL_CONTROLLER_BUTTON_TOUCHPAD, kPadTouchpad) &&
              SameNumber(SDL_CONTROLLER_BUTTON_MAX, kPadLeftTrigger));

bool started = false;
GamepadSet gamepads;
std::map<SDL_JoystickID, SDL_GameController*> openControllers;

// The axes that play keys: the left stick and the triggers.
constexpr std::pair<SDL_GameControllerAxis, PadAxis> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};

void Axis(SDL_JoystickID id, int axis, Sint16 value) {
    for (auto [sdlAxis, ours] : kAxes) {
        if (sdlAxis == axis) {
            gamepads.SetAxis(id, ours, value);
        }
    }
}

void Attach(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        return; // a joystick SDL has no mapping for
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (openControllers.count(id)) {
        SDL_GameControllerClose(controller); // opened twice: SDL counts references
        return;
    }
    openControllers[id] = controller;
    gamepads.Attach(id);
    // What is held already, such as a button pressed while plugging in, sent no event.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button))) {
            gamepads.SetButton(id, static_cast<u8>(button), true);
        }
    }
    for (auto [sdlAxis, ours] : kAxes) {
        gamepads.SetAxis(id, ours, SDL_GameControllerGetAxis(controller, sdlAxis));
    }
}

void Detach(SDL_JoystickID id) {
    auto found = openControllers.find(id);
    if (found != openControllers.end()) {
        SDL_GameControllerClose(found->second);
        openControllers.erase(found);
    }
    gamepads.Detach(id);
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        Attach(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        Detach(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        gamepads.SetButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        Axis(event.caxis.which, event.caxis.axis, event.caxis.value);
        break;
    default:
        break;
    }
}

} // namespace

bool OpenGamepads(const std::string& mappingFile) {
    if (started) {
        return true;
    }
    // No SDL window ever has the focus here; the emulator window decides who gets the keys.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return false;
    }
    started = true;
    if (!mappingFile.empty() && QFile::exists(QString::fromStdString(mappingFile))) {
        SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
    }
    return true; // controllers already present announce themselves at the first pump
}

void PumpGamepads(bool deliver) {
    if (!started) {
        return;
    }
    gamepads.SetDelivering(deliver);
    SDL_PumpEvents();
    SDL_Event events[64];
    int read = 0;
    while ((read = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                                  SDL_CONTROLLERDEVICEREMAPPED)) > 0) {
        for (int i = 0; i < read; ++i) {
            Handle(events[i]);
        }
    }
    // Joystick-level copies and device notices nobody reads would pile up in SDL's queue.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
    SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
}

void CloseGamepads() {
    if (!started) {
        return;
    }
    gamepads.SetDelivering(false);
    for (auto [id, controller] : openControllers) {
        SDL_GameControllerClose(controller);
        gamepads.Detach(id);
    }
    openControllers.clear();
    gamepads = GamepadSet(); // the next start begins with nothing held
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

const GamepadSet& Gamepads() {
    return gamepads;
}

std::string GamepadMappingFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QString(settings::kOrganisation) + "/gamecontrollerdb.txt").toStdString();
}
