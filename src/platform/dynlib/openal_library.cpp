// The OpenAL functions the sound device calls, forwarded into libopenal, which is opened with the
// first of them. Without the library no device opens and the game runs silent, as without a device.
#ifndef __EMSCRIPTEN__
#include <AL/al.h>
#include <AL/alc.h>

#include "platform/dynlib/shared_library.h"

// Same scheme as for the other forwarded libraries: the parenthesised lists pass through as single
// arguments, and the name serves both as the function defined here and as the symbol looked up in
// the library.
#define FORWARD(ret, name, params, args) VOLLEYRA_FORWARD(VOLLEYRA_OPENAL_LIBRARY, ret, name, params, args)

// Without the library alcOpenDevice returns null, and that is the result to test. alGetError
// cannot reveal the absence: its fallback is 0, the same value as AL_NO_ERROR. alGenBuffers,
// alGenSources and alGetSourcei then write nothing through their pointers. Lookups are separate,
// so one function absent from an otherwise loaded library falls back alone while the others go on
// working.
FORWARD(ALCdevice*, alcOpenDevice, (const ALCchar* devicename), (devicename))
FORWARD(ALCboolean, alcCloseDevice, (ALCdevice* device), (device))
FORWARD(ALCcontext*, alcCreateContext, (ALCdevice* device, const ALCint* attrlist), (device, attrlist))
FORWARD(void, alcDestroyContext, (ALCcontext* context), (context))
FORWARD(ALCboolean, alcMakeContextCurrent, (ALCcontext* context), (context))
FORWARD(ALCboolean, alcIsExtensionPresent, (ALCdevice* device, const ALCchar* extname), (device, extname))
FORWARD(void*, alcGetProcAddress, (ALCdevice* device, const ALCchar* funcname), (device, funcname))
FORWARD(ALenum, alGetError, (void), ())
FORWARD(void, alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers))
FORWARD(void, alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers))
FORWARD(void, alBufferData, (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),
        (buffer, format, data, size, freq))
FORWARD(void, alGenSources, (ALsizei n, ALuint* sources), (n, sources))
FORWARD(void, alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources))
FORWARD(void, alSourcePlay, (ALuint source), (source))
FORWARD(void, alSourceStop, (ALuint source), (source))
FORWARD(void, alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value))
FORWARD(void, alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value))
FORWARD(void, alSource3f, (ALuint source, ALenum param, ALfloat v1, ALfloat v2, ALfloat v3), (source, param, v1, v2, v3))
FORWARD(void, alGetSourcei, (ALuint source, ALenum param, ALint* value), (source, param, value))
FORWARD(void, alListenerf, (ALenum param, ALfloat value), (param, value))
#endif
