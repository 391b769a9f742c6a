// The browser's half of the web back-end: the canvas, decoded images, Web Audio, the
// movie element, the keys held and the pads. The C++ half (backend.cpp) decides what to
// draw and which game keys are down; this half only does what the browser must.
Module['backend'] = (function() {
    'use strict';
    const width = 640, height = 480;
    let canvas = null, ctx = null;
    const sheets = [];  // decoded files, keyed
    const images = [];  // handle -> {source, x, y, w, h}
    const fonts = [];   // handle -> {size, bold, outline}
    const sounds = [];  // handle -> {buffer, node, wanted, loopEnd}
    const codesDown = new Set();
    const codesPressed = new Set();  // since the game last read the keys
    let audio = null, gain = null;
    let volume = 1, muted = false;
    let movie = null;

    function rgb(colour) { return '#' + (colour & 0xFFFFFF).toString(16).padStart(6, '0'); }

    // The 2-D transform that takes source points s0..s2 to destination points d0..d2.
    function affine(s, d) {
        // No destructuring here: Emscripten 3.1.6's JS optimizer drops it.
        const sx0 = s[0], sy0 = s[1], sx1 = s[2], sy1 = s[3], sx2 = s[4], sy2 = s[5];
        const dx0 = d[0], dy0 = d[1], dx1 = d[2], dy1 = d[3], dx2 = d[4], dy2 = d[5];
        const det = (sx1 - sx0) * (sy2 - sy0) - (sx2 - sx0) * (sy1 - sy0);
        if (det === 0) return null;
        const a = ((dx1 - dx0) * (sy2 - sy0) - (dx2 - dx0) * (sy1 - sy0)) / det;
        const c = ((dx2 - dx0) * (sx1 - sx0) - (dx1 - dx0) * (sx2 - sx0)) / det;
        const b = ((dy1 - dy0) * (sy2 - sy0) - (dy2 - dy0) * (sy1 - sy0)) / det;
        const dd = ((dy2 - dy0) * (sx1 - sx0) - (dy1 - dy0) * (sx2 - sx0)) / det;
        return [a, b, c, dd, dx0 - a * sx0 - c * sy0, dy0 - b * sx0 - dd * sy0];
    }

    function triangle(image, s, d) {
        const m = affine(s, d);
        if (!m) return;
        ctx.save();
        ctx.beginPath();
        ctx.moveTo(d[0], d[1]);
        ctx.lineTo(d[2], d[3]);
        ctx.lineTo(d[4], d[5]);
        ctx.closePath();
        ctx.clip();
        ctx.setTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
        ctx.drawImage(image.source, image.x, image.y, image.w, image.h, 0, 0, image.w, image.h);
        ctx.restore();
    }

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
            if (audio && audio.state !== 'running' && audio.state !== 'closed') audio.resume();
        },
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
        fillRect: function(x, y, w, h, colour) {
            ctx.fillStyle = rgb(colour);
            ctx.fillRect(x, y, w, h);
        },

        // A decoded image from the content package; pixels of the key colour (or -1 for
        // none) become see-through. Returns [sheet, width, height], sheet -1 on failure.
        loadSheet: function(path, key) {
            const decoded = Module['preloadedImages'] && Module['preloadedImages'][path];
            if (!decoded) return [-1, 0, 0];
            const copy = document.createElement('canvas');
            copy.width = decoded.width;
            copy.height = decoded.height;
            const context = copy.getContext('2d');
            context.drawImage(decoded, 0, 0);
            if (key >= 0 && copy.width > 0 && copy.height > 0) {
                const pixels = context.getImageData(0, 0, copy.width, copy.height);
                const p = pixels.data;
                const r = (key >> 16) & 255, g = (key >> 8) & 255, b = key & 255;
                for (let i = 0; i < p.length; i += 4) {
                    if (p[i] === r && p[i + 1] === g && p[i + 2] === b) p[i + 3] = 0;
                }
                context.putImageData(pixels, 0, 0);
            }
            sheets.push(copy);
            return [sheets.length - 1, copy.width, copy.height];
        },
        // An image handle for a square of a sheet (the C++ half numbers the handles).
        setImage: function(
            handle, sheet, x, y, w,
            h) { images[handle] = {source: sheets[sheet], x: x, y: y, w: w, h: h}; },
        // The sheet goes once no image uses it.
        drawImage: function(handle, x, y) {
            const image = images[handle];
            if (image)
                ctx.drawImage(
                    image.source, image.x, image.y, image.w, image.h, x, y, image.w, image.h);
        },
        // Corners top-left, top-right, bottom-right, bottom-left, as the two triangles
        // (tl, tr, bl) and (tr, bl, br).
        drawQuad: function(handle, xs, ys) {
            const image = images[handle];
            if (!image) return;
            const w = image.w, h = image.h;
            triangle(image, [0, 0, w, 0, 0, h], [xs[0], ys[0], xs[1], ys[1], xs[3], ys[3]]);
            triangle(image, [w, 0, 0, h, w, h], [xs[1], ys[1], xs[3], ys[3], xs[2], ys[2]]);
        },

        createFont: function(size, bold, outline) {
            let handle = fonts.indexOf(null);
            if (handle < 0) handle = fonts.length;
            fonts[handle] = {size: size, bold: bold, outline: outline};
            return handle;
        },
        // Font -1 is the default face at 16 pixels. The top of the line is at y.
        drawText: function(x, y, text, colour, handle) {
            const font = handle === -1 ? {size: 16, bold: false, outline: false} : fonts[handle];
            if (!font) return;
            ctx.font = (font.bold ? 'bold ' : '') + font.size + 'px ' + Module['fontFamily'];
            ctx.textBaseline = 'alphabetic';
            const ascent =
                Math.ceil(ctx.measureText(text).fontBoundingBoxAscent || font.size * 0.88);
            if (font.outline) {
                ctx.strokeStyle = '#000';
                ctx.lineWidth = 2;
                ctx.lineJoin = 'round';
                ctx.strokeText(text, x + 1, y + 1 + ascent);
                ctx.fillStyle = rgb(colour);
                ctx.fillText(text, x + 1, y + 1 + ascent);
            } else {
                ctx.fillStyle = rgb(colour);
                ctx.fillText(text, x, y + ascent);
            }
        },

        // The keyboard and the touch controls: codes held now, as KeyboardEvent.code names
        // them ("Touch:ACTION" for a touch control), and those pressed since the last read.
        keyEvent: function(code, down) {
            if (down) {
                codesDown.add(code);
                codesPressed.add(code);
            } else {
                codesDown.delete(code);
            }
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
