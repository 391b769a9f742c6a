// The browser's half of the web back-end: the canvas, Web Audio, the movie element, the
// keys held and the pads. The C++ half (backend.cpp) composes the picture and decides which
// game keys are down; this half only does what the browser must.
Module['backend'] = (function() {
    'use strict';
    const width = 640, height = 480;
    let canvas = null, ctx = null;
    const sounds = [];  // handle -> {buffer, node, wanted, loopEnd}
    const codesDown = new Set();
    const codesPressed = new Set();  // since the game last read the keys
    let audio = null, gain = null;
    let volume = 1, muted = false;
    let movie = null;
    // The pause: while the options screen is open its events queue up in order, one line
    // each ("k CODE", "t ACTION", "m X Y", "c X Y", "p"), for the game to read.
    let menuOpen = false;
    let menuEvents = [];
    let pauseWanted = false;
    let soundsPaused = false;

    function applyVolume() {
        const level = muted ? 0 : volume;
        if (gain) gain.gain.value = level;
        if (movie) movie.volume = level;
    }

    function startSound(sound) {
        if (!audio || !sound.buffer || sound.node) return;
        const node = audio.createBufferSource();
        node.buffer = sound.buffer;
        node.loop = true;
        // Decoders may pad the end: the loop closes at the music's own length.
        if (sound.loopEnd > 0 && sound.loopEnd < sound.buffer.duration)
            node.loopEnd = sound.loopEnd;
        node.connect(gain);
        node.start();
        sound.node = node;
        sound.startedAt = audio.currentTime;
    }

    function stopSound(sound) {
        if (sound.node) {
            sound.node.stop();
            sound.node.disconnect();
            sound.node = null;
        }
    }

    return {
        start: function() {
            canvas = Module['canvas'];
            ctx = canvas.getContext('2d', {alpha: false});
            ctx.imageSmoothingEnabled = false;
            const Context = window.AudioContext || window.webkitAudioContext;
            if (Context && !Module['silent']) {
                audio = new Context();
                gain = audio.createGain();
                gain.connect(audio.destination);
                applyVolume();
                // The page's sound hint follows the browser holding the sound back.
                audio.addEventListener('statechange', function() {
                    if (Module['onAudioState']) Module['onAudioState'](audio.state);
                });
            }
            return ctx ? 0 : -1;
        },
        // Browsers start sound only after a click, a tap or a key, and may suspend it while
        // the screen is locked.
        resumeAudio: function() {
            if (soundsPaused) return;
            if (audio && audio.state !== 'running' && audio.state !== 'closed') audio.resume();
        },
        // The game's pause holds the sounds where they are.
        pauseSounds: function(paused) {
            soundsPaused = paused;
            if (!audio || audio.state === 'closed') return;
            if (paused && audio.state === 'running') audio.suspend();
            if (!paused && audio.state !== 'running') audio.resume();
        },
        soundsPaused: function() { return soundsPaused; },
        // A hidden page is paused: its music waits with it.
        suspendAudio: function() {
            if (audio && audio.state === 'running') audio.suspend();
        },
        audioState: function() { return audio ? audio.state : 'none'; },
        setVolume: function(level) {
            volume = level;
            applyVolume();
        },
        setMuted: function(on) {
            muted = on;
            applyVolume();
        },
        isMuted: function() { return muted; },

        clear: function() {
            ctx.fillStyle = '#000';
            ctx.fillRect(0, 0, width, height);
        },
        // The game's picture, 4 bytes a pixel (red, green, blue, alpha), from the wasm's
        // memory: put as it is, with no colour conversion.
        showPicture: function(rgba, w, h) {
            ctx.putImageData(
                new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), w, h),
                0, 0);
        },
        // A line the build has no picture of: said once, and kept for the tests.
        textLineMissing: function(text) {
            const missing = Module['missingTextLines'] = Module['missingTextLines'] || [];
            if (missing.indexOf(text) < 0) {
                missing.push(text);
                console.error('kobbel: no picture of the text line "' + text + '"');
            }
        },

        // The keyboard and the touch controls: codes held now, as KeyboardEvent.code names
        // them ("Touch:ACTION" for a touch control), and those pressed since the last read.
        keyEvent: function(code, down, repeat) {
            if (down) {
                codesDown.add(code);
                codesPressed.add(code);
                if (menuOpen && !repeat) {
                    menuEvents.push(code.startsWith('Touch:') ? 't ' + code.slice(6) : 'k ' + code);
                }
            } else {
                codesDown.delete(code);
            }
        },
        // The pointer over the picture, in its pixels; only the options screen reads it.
        pointerEvent: function(click, x, y) {
            if (!menuOpen) return;
            const last = menuEvents[menuEvents.length - 1];
            const event = (click ? 'c ' : 'm ') + Math.floor(x) + ' ' + Math.floor(y);
            // Moves between two reads: the last one tells where the pointer is.
            if (!click && last && last[0] === 'm') menuEvents[menuEvents.length - 1] = event;
            else menuEvents.push(event);
        },
        // The page's pause buttons: the pause, or on the options screen, back to the game.
        requestPause: function() {
            if (menuOpen) menuEvents.push('p');
            else pauseWanted = true;
        },
        takePauseRequest: function() {
            const wanted = pauseWanted;
            pauseWanted = false;
            return wanted;
        },
        setMenuOpen: function(open) {
            menuOpen = open;
            menuEvents = [];
        },
        menuOpen: function() { return menuOpen; },
        takeMenuEvents: function() {
            const events = menuEvents.join('\n');
            menuEvents = [];
            return events;
        },
        releaseAllKeys: function() { codesDown.clear(); },
        // "held|pressed", each list joined by commas; the presses are forgotten.
        takeCodes: function() {
            const codes =
                Array.from(codesDown).join(',') + '|' + Array.from(codesPressed).join(',');
            codesPressed.clear();
            return codes;
        },
        // Pads on the standard mapping: [buttons bit mask, stick x, stick y] per pad, the
        // stick from -32768 to 32767.
        pads: function() {
            const result = [];
            const pads = navigator.getGamepads ? navigator.getGamepads() : [];
            for (const pad of pads) {
                if (!pad || !pad.connected) continue;
                let mask = 0;
                pad.buttons.forEach(function(button, index) {
                    if (index < 31 && (button.pressed || button.value > 0.5)) mask |= 1 << index;
                });
                const axis = function(i) {
                    const v = pad.axes.length > i ? pad.axes[i] : 0;
                    return Math.max(-32768, Math.min(32767, Math.round(v * 32767)));
                };
                result.push(mask, axis(0), axis(1));
            }
            return result;
        },

        // Sound: decoded in the background; the game's play and stop hold until it is.
        loadSound: function(bytes, name) {
            if (!audio) return -1;
            const sound = {buffer: null, node: null, wanted: false, loopEnd: 0};
            const lengths = Module['musicLengths'] || {};
            sound.loopEnd = lengths[name] || 0;
            const handle = sounds.length;
            sounds.push(sound);
            const ready = function(buffer) {
                sound.buffer = buffer;
                if (sound.wanted) startSound(sound);
            };
            audio
                .decodeAudioData(
                    bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
                .then(ready)
                .catch(function() {
                    // A browser without Ogg Vorbis: the AAC copy made at build time.
                    const stem = name.replace(/\.[^.]*$/, '');
                    return fetch('music/' + stem + '.m4a')
                        .then(function(response) { return response.arrayBuffer(); })
                        .then(function(data) { return audio.decodeAudioData(data); })
                        .then(ready);
                })
                .catch(function(
                    error) { console.warn('kobbel: cannot decode ' + name + ': ' + error); });
            return handle;
        },
        playSound: function(handle) {
            const sound = sounds[handle];
            if (!sound) return;
            stopSound(sound);
            sound.wanted = true;
            startSound(sound);
        },
        stopSound: function(handle) {
            const sound = sounds[handle];
            if (!sound) return;
            sound.wanted = false;
            stopSound(sound);
        },
        // For the tests: what Web Audio is really doing with a sound.
        soundReport: function() {
            return sounds.map(function(s) {
                return {
                    decoded: !!s.buffer,
                    playing: !!s.node,
                    wanted: s.wanted,
                    duration: s.buffer ? s.buffer.duration : 0,
                    loopEnd: s.loopEnd,
                    position: s.node && audio ? audio.currentTime - s.startedAt : 0
                };
            });
        },

        // The movie, converted at build time; true when it started.
        startMovie: function(stem) {
            const video = document.createElement('video');
            // The page's choice, which its service worker keeps for offline play.
            video.src = 'movie/' + stem + '.' + (Module['movieFormat'] || 'webm');
            video.playsInline = true;
            video.preload = 'auto';
            movie = video;
            video.state = 'loading';
            applyVolume();
            video.addEventListener('ended', function() { video.state = 'ended'; });
            video.addEventListener('error', function() { video.state = 'ended'; });
            video.addEventListener('playing', function() {
                if (video.state === 'loading') video.state = 'playing';
                Module['moviePlays'] = (Module['moviePlays'] || 0) + 1;
            });
            const started = video.play();
            if (started && started.catch) {
                started.catch(function() {
                    // Sound not yet allowed: the movie plays silent rather than not at all.
                    video.muted = true;
                    video.play().catch(function() { video.state = 'ended'; });
                });
            }
            this.clear();
            return true;
        },
        // Draws the movie's frame centred; false once it has ended.
        movieFrame: function() {
            if (!movie) return false;
            if (movie.state === 'ended') {
                movie.removeAttribute('src');
                movie.load();
                movie = null;
                return false;
            }
            const w = movie.videoWidth, h = movie.videoHeight;
            if (w > 0 && h > 0 && movie.readyState >= 2) {
                const half = function(spare) { return Math.floor(spare / 2); };
                ctx.drawImage(movie, half(width - w), half(height - h), w, h);
            }
            return true;
        },
    };
})();
