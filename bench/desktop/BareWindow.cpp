// The practical limit of a start: SDL2 alone opens a 320 x 52 borderless
// window the way the desktop backend does (window surface, no renderer), fills
// it, puts it on the screen and reports the moment on standard error as
// "first-frame SECONDS" (CLOCK_MONOTONIC), like ORVELA_TRACE_FIRST_FRAME does
// for the calculator. Then it waits for its window to be closed or for
// SIGTERM, and ends.
#include <SDL2/SDL.h>

#include <cstdio>
#include <ctime>

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare Window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 320, 52, SDL_WINDOW_BORDERLESS);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x30, 0x40, 0x50));
    SDL_UpdateWindowSurface(window);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first-frame %lld.%09ld\n", static_cast<long long>(now.tv_sec),
                 static_cast<long>(now.tv_nsec));
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
            break;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
