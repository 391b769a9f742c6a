// Where the picture, the touch controls and the page bar go, in CSS pixels: the picture
// as large as the screen allows (kobbelPictureRect: whole multiples from 2x, below that
// the largest that fits, drawn crisp), the touch controls beside it when the screen lies
// sideways and below it when upright, and the page bar where it covers nothing.
(function(page) {
'use strict';
const $ = function(id) {
    return document.getElementById(id);
};
const screen = $('screen');
const bar = $('bar');
const gap = 8;
const touchColumn = 150;  // the least room beside the picture for the d-pad or the buttons
const touchRow = 170;     // the least room below it, upright
const barBeside = 180;    // the least room for the page bar beside the picture
const barHeight = 52;     // the page bar in one row across the top

function touchShown() { return !$('touch').hidden; }

// The picture's rectangle in an area: the game's rule once it runs, the same rule here
// before that (the loading screen).
function pictureIn(area, smooth) {
    const module = window.Module;
    if (module && module.calledRun && module._kobbelPictureRect) {
        const out = module._malloc(16);
        module._kobbelPictureRect(area.width, area.height, smooth ? 1 : 0, out);
        const r = Array.from(module.HEAP32.subarray(out >> 2, (out >> 2) + 4));
        module._free(out);
        return {x: area.x + r[0], y: area.y + r[1], width: r[2], height: r[3]};
    }
    const scale = Math.min(area.width / 640, area.height / 480);
    const whole = Math.floor(scale);
    const k = whole >= 2 && !smooth ? whole : scale;
    const width = Math.floor(640 * k), height = Math.floor(480 * k);
    return {
        x: area.x + ((area.width - width) >> 1),
        y: area.y + ((area.height - height) >> 1),
        width: width,
        height: height
    };
}

function place(element, box) {
    element.style.left = box.x + 'px';
    element.style.top = box.y + 'px';
    element.style.width = box.width + 'px';
    element.style.height = box.height + 'px';
}

function layout() {
    const width = document.documentElement.clientWidth || window.innerWidth;
    const height = document.documentElement.clientHeight || window.innerHeight;
    const smooth = page.settings.scale === 'smooth';
    const touch = touchShown();
    const sideways = width >= height;
    let area = {x: 0, y: 0, width: width, height: height};
    if (touch && sideways) {
        area = {x: touchColumn, y: 0, width: Math.max(1, width - 2 * touchColumn), height: height};
    } else if (touch) {
        area =
            {x: 0, y: barHeight, width: width, height: Math.max(1, height - barHeight - touchRow)};
    }
    let picture = pictureIn(area, smooth);
    // The bar goes beside the picture when there is room, else above it.
    const beside = width - (picture.x + picture.width) >= barBeside;
    if (!beside && !(touch && !sideways)) {
        area = {
            x: area.x,
            y: area.y + barHeight,
            width: area.width,
            height: Math.max(1, area.height - barHeight)
        };
        picture = pictureIn(area, smooth);
    }
    if (touch && !sideways) picture.y = area.y;  // upright: the controls below, all together
    place(screen, picture);
    screen.classList.toggle('smooth', smooth);
    bar.classList.toggle('beside', beside);
    if (beside) {
        bar.style.left = picture.x + picture.width + gap + 'px';
        bar.style.width = width - (picture.x + picture.width) - 2 * gap + 'px';
    } else {
        bar.style.left = '';
        bar.style.width = '';
    }

    // The touch controls fill the room the picture leaves, at least 44 pixels a button.
    if (!touch) return;
    const dpad = $('dpad'), buttons = $('buttons');
    if (sideways) {
        const left = picture.x, right = width - picture.x - picture.width;
        const dpadSize = Math.max(132, Math.min(left - 2 * gap, height * 0.6));
        place(dpad, {
            x: Math.max(gap, (left - dpadSize) / 2),
            y: height - dpadSize - 2 * gap,
            width: dpadSize,
            height: dpadSize
        });
        const buttonSize = Math.max(56, Math.min((right - 3 * gap) / 2, height * 0.3));
        place(buttons, {
            x: width - right + gap,
            y: height - 2 * buttonSize - 2 * gap,
            width: right - 2 * gap,
            height: 2 * buttonSize
        });
        buttons.style.setProperty('--button', buttonSize + 'px');
    } else {
        const top = picture.y + picture.height + gap, room = height - top - gap;
        const dpadSize = Math.max(132, Math.min(width / 2 - 2 * gap, room));
        place(
            dpad, {x: gap * 2, y: top + (room - dpadSize) / 2, width: dpadSize, height: dpadSize});
        const buttonSize = Math.max(56, Math.min(width / 4 - gap, room / 2));
        place(buttons, {
            x: width / 2,
            y: top + (room - 2 * buttonSize) / 2,
            width: width / 2 - 2 * gap,
            height: 2 * buttonSize
        });
        buttons.style.setProperty('--button', buttonSize + 'px');
    }
}

page.layout = layout;
window.addEventListener('resize', layout);
if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
layout();
})(window.kobbelPage = window.kobbelPage || {});
