// The page's test modes: the trace (index.html?keys=FILE&frames=N&trace=1, the lines
// kobbel-trace prints, into <pre id="trace">), a replayed key script (?replay=FILE), no
// frame clock (&fast=1) and a hold at a frame (&until=N).
(function(page) {
'use strict';
const params = new URLSearchParams(location.search);
page.traceMode = params.get('trace') === '1';

const wholeNumber = function(text) {
    return /^[0-9]{1,9}$/.test(text || '');
};

page.trace = {
    // Which key script the page loads: the trace's, the replay's, or none.
    scriptParameter: page.traceMode ? 'keys' :
        params.has('replay')        ? 'replay' :
                                      null,
    scriptPath: page.traceMode ? '/trace.keys' : '/replay.keys',
    // A key script only from the page's own site.
    loadScript: async function(name) {
        const url = new URL(params.get(name) || '', location.href);
        if (url.origin !== location.origin)
            throw new Error('trace: the key script must come from this site');
        const response = await fetch(url);
        if (!response.ok) throw new Error('trace: cannot read key script ' + url.pathname);
        return new Uint8Array(await response.arrayBuffer());
    },
    // The game's arguments in a test mode, on top of the player's.
    arguments: function(playerArguments, hasScript) {
        if (!page.traceMode) {
            const args = playerArguments.slice();
            if (hasScript) args.push('--replay', '/replay.keys');
            if (params.get('fast') === '1') args.push('--fast', '1');
            return args;
        }
        const frames = params.get('frames') || '';
        if (!wholeNumber(frames)) throw new Error('trace: frames must be a whole number');
        const args = [
            '--trace', '/trace.keys', '--frames', frames, '--draws',
            params.get('draws') === '1' ? '1' : '0'
        ];
        if (['ja', 'en'].includes(params.get('language')))
            args.push('--language', params.get('language'));
        return args;
    },
    pauseAtFrame: wholeNumber(params.get('until')) ? Number(params.get('until')) : -1,
    lines: [],
    // The trace's end: its lines shown, or the error said.
    done: function(error) {
        if (error) {
            page.fail('trace: ' + error);
            return;
        }
        const pre = document.getElementById('trace');
        pre.textContent = this.lines.length ? this.lines.join('\n') + '\n' : '';
        pre.hidden = false;
        document.title = 'trace done';
    },
};
})(window.kobbelPage = window.kobbelPage || {});
