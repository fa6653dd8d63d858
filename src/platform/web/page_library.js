// The page's side of the web platform: the canvas, keyboard, pointer and
// window events, the strip of buttons, the tone, the address's ?tod=, the
// notes and the ended state. The program's
// C++ side calls the functions below (src/platform/web/page_bridge.h) and
// the event handlers call back into it.
//
// window.morvik is this object, so that tests and the measuring script can
// read what the page has shown (shownCount, shownTimesMs, firstShownMs,
// recentKeys, ended, ballsDropped()) without changing anything.

var MorvikPageLibrary = {
  $MorvikPage: {
    page: null,          // the full-screen element: picture, strip and line
    stage: null,
    canvas: null,
    context: null,
    wake: null,          // resumes the program's wait for a key
    restart: null,       // resumes the program for a fresh run
    audio: null,
    nextToneS: 0,
    shownCount: 0,
    firstShownMs: null,
    shownTimesMs: [],    // the last shownTimesKept times a picture was shown
    shownTimesKept: 1000,
    recentKeys: [],      // the last key texts, as arrays of character codes
    recentKeysKept: 100,
    ended: false,
    fullScreenLeftMs: null,  // when the page last left full screen
    noteTimer: null,
    stripHidden: false,  // for the visit, where the browser keeps no storage
    hideText: '',
    showText: '',
    channel: null,       // resumes the program after the page's turn (morvik_page_yield)
    resume: null,
    saveKey: '',         // with Alt+Shift: save the picture and the counts
    moment: 0,           // the program's, as the strip shows it (PageMoment bits)
    saidLines: [],       // the live region's sentences, oldest first, with when they came
    sayHoldMs: 2000,
    bright: false,       // for the visit, where the browser keeps no storage

    // The bits of a key event, and below those of the answer (taken, full
    // screen, a key for the program), as src/platform/web/web_platform.cpp reads them.
    keyFlags: function(event) {
      var altGraph = event.getModifierState && event.getModifierState('AltGraph');
      return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
             (event.metaKey ? 8 : 0) | (altGraph ? 16 : 0) | (event.repeat ? 32 : 0);
    },

    callWithKey: function(exported, event) {
      var stack = stackSave();
      try {
        return exported(allocateUTF8OnStack(event.key || ''),
                        allocateUTF8OnStack(event.code || ''), MorvikPage.keyFlags(event));
      } finally {
        stackRestore(stack);
      }
    },

    // The Esc with which the browser leaves full screen is the browser's:
    // it arrives while the page is still in full screen, or just after.
    leavesFullScreen: function(event) {
      var left = MorvikPage.fullScreenLeftMs;
      return event.key === 'Escape' &&
             (!!document.fullscreenElement || (left !== null && performance.now() - left < 500));
    },

    // Alt+Shift and the letter of the page's texts press the save button: the
    // program takes Tab, so the button is reached by this, not by focus.
    saveKeyButton: function(event) {
      if (!event.altKey || !event.shiftKey || event.ctrlKey || event.metaKey) return null;
      var letter = (event.code || '').replace(/^Key/, '');
      return letter.length === 1 && letter === MorvikPage.saveKey ? document.getElementById('save') : null;
    },

    onKeyDown: function(event) {
      if (MorvikPage.isPageControlKey(event)) return;
      MorvikPage.startAudio();  // browsers allow sound only after a key
      if (MorvikPage.leavesFullScreen(event)) {
        event.preventDefault();
        if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
        return;
      }
      var saveButton = MorvikPage.saveKeyButton(event);
      if (saveButton) {
        event.preventDefault();
        if (!event.repeat) saveButton.click();
        return;
      }
      MorvikPage.answered(MorvikPage.callWithKey(_morvik_key_down, event), event);
    },

    // What the program answered to a key from the keyboard or the strip.
    answered: function(answer, event) {
      if ((answer & 1) && event) event.preventDefault();
      if (answer & 2) MorvikPage.toggleFullScreen();
      if (answer & 8) MorvikPage.toggleStatistics();
      if ((answer & 4) && MorvikPage.wake) {
        var wake = MorvikPage.wake;
        MorvikPage.wake = null;
        queueMicrotask(wake);  // after this handler, before anything else
      }
    },

    // The standard calls, or Safari's older ones (an iPad's).
    toggleFullScreen: function() {
      var page = MorvikPage.page;
      var done;
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        done = (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else if (page.requestFullscreen || page.webkitRequestFullscreen) {
        done = (page.requestFullscreen || page.webkitRequestFullscreen).call(page);
      }
      if (done && done.catch) done.catch(function() {});
    },

    canFullScreen: function() {
      return !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
    },

    // A button of the strip acts on release over itself (a slip off does
    // nothing) and never takes the focus, so typed keys go on reaching the
    // program. A click without a pointer (a screen reader's) acts at once.
    bindStripButton: function(button, index) {
      var pointer = null;
      var release = function() {
        pointer = null;
        button.classList.remove('pressed');
      };
      button.addEventListener('pointerdown', function(event) {
        if (event.button !== 0) return;
        event.preventDefault();
        pointer = event.pointerId;
        button.classList.add('pressed');
      });
      button.addEventListener('pointerup', function(event) {
        if (event.pointerId !== pointer) return;
        release();
        var under = document.elementFromPoint(event.clientX, event.clientY);
        if (under && button.contains(under)) MorvikPage.stripPress(button, index);
      });
      button.addEventListener('pointercancel', release);
      button.addEventListener('mousedown', function(event) { event.preventDefault(); });
      button.addEventListener('click', function(event) {
        if (event.detail === 0) MorvikPage.stripPress(button, index);
      });
    },

    // A button with a second label (End) acts only on a second press within
    // three seconds; the first shows that label.
    stripPress: function(button, index) {
      MorvikPage.startAudio();
      if (button.dataset.again) {
        if (!button.armed) {
          button.armed = setTimeout(function() { MorvikPage.disarm(button); }, 3000);
          button.classList.add('armed');
          button.firstChild.textContent = button.dataset.again;
          return;
        }
        MorvikPage.disarm(button);
      }
      MorvikPage.answered(_morvik_strip_press(index), null);
    },

    disarm: function(button) {
      clearTimeout(button.armed);
      button.armed = null;
      button.classList.remove('armed');
      button.firstChild.textContent = button.dataset.label;
    },

    // F9: the statistics shown or hidden, kept as the strip's choice is;
    // hidden until asked for, so that the picture keeps its room.
    statisticsHidden: true,
    toggleStatistics: function() {
      MorvikPage.showStatistics(!document.getElementById('statistics').hidden);
    },
    showStatistics: function(hidden) {
      MorvikPage.statisticsHidden = hidden;
      try {
        if (hidden) window.localStorage.removeItem('morvik-statistics');
        else window.localStorage.setItem('morvik-statistics', 'shown');
      } catch (refused) {}
      document.getElementById('statistics').hidden = hidden;
      document.getElementById('statistics-toggle').setAttribute('aria-pressed', hidden ? 'false' : 'true');
    },
    storedStatisticsHidden: function() {
      try {
        return window.localStorage.getItem('morvik-statistics') !== 'shown';
      } catch (refused) {
        return MorvikPage.statisticsHidden;
      }
    },

    // Local storage where the browser allows it; a page from a file may be
    // refused it, and then the choice lasts for the visit.
    storedStripHidden: function() {
      try {
        return window.localStorage.getItem('morvik-strip') === 'hidden';
      } catch (refused) {
        return MorvikPage.stripHidden;
      }
    },

    showStrip: function(hidden) {
      MorvikPage.stripHidden = hidden;
      try {
        if (hidden) window.localStorage.setItem('morvik-strip', 'hidden');
        else window.localStorage.removeItem('morvik-strip');
      } catch (refused) {}
      document.getElementById('strip').hidden = hidden;
      var toggle = document.getElementById('strip-toggle');
      toggle.textContent = hidden ? MorvikPage.showText : MorvikPage.hideText;
      toggle.setAttribute('aria-expanded', hidden ? 'false' : 'true');
    },

    // The canvas's place in CSS pixels, from its place in device pixels: also
    // anew when only the pixels per CSS pixel change, for the same device
    // pixels are then the same picture, which the program does not place again.
    placed: null,
    styleCanvas: function() {
      if (!MorvikPage.placed) return;
      var ratio = window.devicePixelRatio;
      var style = MorvikPage.canvas.style;
      style.left = (MorvikPage.placed[0] / ratio) + 'px';
      style.top = (MorvikPage.placed[1] / ratio) + 'px';
      style.width = (MorvikPage.placed[2] / ratio) + 'px';
      style.height = (MorvikPage.placed[3] / ratio) + 'px';
    },

    // The picture is placed anew when its area changes size (the window, the
    // strip, full screen) and when the device's pixels per CSS pixel change
    // (a zoom, a move to another screen).
    watchLayout: function() {
      if (window.ResizeObserver) {
        var observer = new ResizeObserver(function() {
          MorvikPage.styleCanvas();
          _morvik_resized();
        });
        try {
          // Its size in device pixels also changes with the pixels per CSS pixel.
          observer.observe(MorvikPage.stage, {box: 'device-pixel-content-box'});
        } catch (unknownBox) {
          observer.observe(MorvikPage.stage);
        }
      }
      window.addEventListener('resize', function() {
        MorvikPage.styleCanvas();
        _morvik_resized();
      });
      var watchRatio = function() {
        var query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
        query.addEventListener('change', function() {
          MorvikPage.styleCanvas();
          _morvik_resized();
          watchRatio();
        }, {once: true});
      };
      if (window.matchMedia) watchRatio();
    },

    startAudio: function() {
      var AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!MorvikPage.audio && AudioContext) MorvikPage.audio = new AudioContext();
      if (MorvikPage.audio && MorvikPage.audio.state === 'suspended') MorvikPage.audio.resume();
    },

    onRestart: function() {
      if (!MorvikPage.restart) return;
      MorvikPage.showEnded(false);
      // The keys are the program's again, not the button's.
      MorvikPage.focusLesson();
      var restart = MorvikPage.restart;
      MorvikPage.restart = null;
      restart();
    },

    // A button of the line clicked gives the focus back to the picture, so
    // that Enter and the space bar go on reaching the program and do not
    // press it again; pressed from the keyboard it keeps the focus.
    bindLineButton: function(id, press) {
      var button = document.getElementById(id);
      button.addEventListener('click', function(event) {
        press();
        if (event.detail !== 0) MorvikPage.focusLesson();
      });
    },

    // The save button leaves a request that the program keeps once its wait
    // wakes: a wait for a key, or, after the end, the wait for a fresh run,
    // which goes on after it.
    onSave: function(save) {
      return function() {
        save();
        var wake = MorvikPage.wake || MorvikPage.restart;
        MorvikPage.wake = null;
        MorvikPage.restart = null;
        if (wake) queueMicrotask(wake);
      };
    },

    // ---- For screen readers and the keyboard: the live region, the page's
    // own buttons, leaving the page, the bright palette ----

    // Each sentence is a line of its own in the live region, so that one
    // said in the same moment as another never takes its place before a
    // reader has read it. The older lines go once a later one has stood
    // there for sayHoldMs: nothing said of a state long gone stays behind.
    sayInOrder: function(sentence) {
      var region = document.getElementById('said');
      var line = document.createElement('p');
      line.textContent = sentence;
      region.appendChild(line);
      MorvikPage.saidLines.push({line: line, atMs: performance.now()});
      setTimeout(MorvikPage.dropOldSentences, MorvikPage.sayHoldMs);
    },

    dropOldSentences: function() {
      var lines = MorvikPage.saidLines;
      var newest = lines[lines.length - 1];
      if (!newest || performance.now() - newest.atMs < MorvikPage.sayHoldMs - 1) return;
      lines.slice(0, -1).forEach(function(old) { old.line.remove(); });
      MorvikPage.saidLines = [newest];
    },

    // Enter, the space bar and Tab on a focused button of the page's line
    // are the button's: they press it, or move the focus on.
    isPageControlKey: function(event) {
      var target = event.target;
      return !!target && target.tagName === 'BUTTON' && !document.getElementById('lesson').contains(target) &&
             (event.key === 'Enter' || event.key === ' ' || event.key === 'Tab');
    },

    // A key that reloads or leaves the page (F5, Ctrl+R, Alt+Left) reaches
    // the browser, which asks first while balls have fallen in this run.
    askBeforeLeavingARun: function() {
      window.addEventListener('beforeunload', function(event) {
        if (MorvikPage.ended || _morvik_balls_dropped() === 0) return;
        event.preventDefault();
        event.returnValue = '';
      });
    },

    // The keys are the program's where the focus rests: on the picture and
    // its strip, the application region.
    focusLesson: function() {
      document.getElementById('lesson').focus({preventScroll: true});
    },

    storedBright: function() {
      try {
        return window.localStorage.getItem('morvik-bright') === 'on';
      } catch (refused) {
        return MorvikPage.bright;
      }
    },

    showBright: function(bright) {
      MorvikPage.bright = bright;
      try {
        if (bright) window.localStorage.setItem('morvik-bright', 'on');
        else window.localStorage.removeItem('morvik-bright');
      } catch (refused) {}
      document.getElementById('bright-toggle').setAttribute('aria-pressed', bright ? 'true' : 'false');
      _morvik_set_bright(bright ? 1 : 0);
    },

    showEnded: function(ended) {
      MorvikPage.ended = ended;
      MorvikPage.page.classList.toggle('ended', ended);
      document.getElementById('help').hidden = ended;
      document.getElementById('touch-help').hidden = ended;
      document.getElementById('ended').hidden = !ended;
      if (ended) document.getElementById('restart').focus();
    }
  },

  morvik_page_bind__deps: ['$MorvikPage'],
  morvik_page_bind: function() {
    MorvikPage.page = document.getElementById('page');
    MorvikPage.stage = document.getElementById('stage');
    MorvikPage.canvas = document.getElementById('picture');
    // A desynchronized canvas reaches the screen without a commit of the whole
    // page each frame: measured in headless Chromium, the main thread's share
    // while balls fall drops from about 6.8 % to 2 %.
    MorvikPage.context = MorvikPage.canvas.getContext('2d', {alpha: false, desynchronized: true});
    // However short or narrow the window, the picture keeps a size to be seen
    // at (320 x 240 CSS pixels), and the page scrolls to what is below it.
    MorvikPage.stage.style.minWidth = '320px';
    MorvikPage.stage.style.minHeight = '240px';
    MorvikPage.page.style.height = 'auto';
    MorvikPage.page.style.minHeight = '100%';
    window.addEventListener('keydown', MorvikPage.onKeyDown);
    window.addEventListener('keyup', function(event) {
      MorvikPage.callWithKey(_morvik_key_up, event);
    });
    window.addEventListener('blur', function() { _morvik_focus_lost(); });
    document.addEventListener('fullscreenchange', function() {
      if (!document.fullscreenElement) MorvikPage.fullScreenLeftMs = performance.now();
    });
    MorvikPage.watchLayout();
    MorvikPage.showStatistics(MorvikPage.storedStatisticsHidden());
    document.getElementById('restart').addEventListener('click', MorvikPage.onRestart);
    MorvikPage.bindLineButton('save', MorvikPage.onSave(_morvik_save));
    document.querySelectorAll('.full-screen').forEach(function(button) {
      button.hidden = !MorvikPage.canFullScreen();
      button.addEventListener('mousedown', function(event) { event.preventDefault(); });
      button.addEventListener('click', function() {
        MorvikPage.toggleFullScreen();
        button.blur();
      });
    });
    MorvikPage.bindLineButton('statistics-toggle', MorvikPage.toggleStatistics);
    MorvikPage.bindLineButton('strip-toggle', function() {
      MorvikPage.showStrip(!MorvikPage.stripHidden);
    });
    MorvikPage.bindLineButton('bright-toggle', function() {
      MorvikPage.showBright(!MorvikPage.bright);
    });
    MorvikPage.askBeforeLeavingARun();
    MorvikPage.focusLesson();
    MorvikPage.channel = new MessageChannel();
    MorvikPage.channel.port1.onmessage = function() {
      var resume = MorvikPage.resume;
      MorvikPage.resume = null;
      if (resume) resume();
    };
    MorvikPage.ballsDropped = function() { return _morvik_balls_dropped(); };
    window.morvik = MorvikPage;
  },

  morvik_page_set_strip_texts__deps: ['$MorvikPage'],
  morvik_page_set_strip_texts: function(hide, show, fullScreen, statistics) {
    MorvikPage.hideText = UTF8ToString(hide);
    MorvikPage.showText = UTF8ToString(show);
    document.getElementById('statistics-toggle').textContent = UTF8ToString(statistics);
    document.querySelectorAll('.full-screen').forEach(function(button) {
      button.textContent = UTF8ToString(fullScreen);
    });
    MorvikPage.showStrip(MorvikPage.storedStripHidden());
  },

  morvik_page_add_button__deps: ['$MorvikPage'],
  morvik_page_add_button: function(label, again, moments) {
    var strip = document.getElementById('keys');
    var button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;
    button.dataset.label = UTF8ToString(label);
    button.appendChild(document.createElement('span')).textContent = button.dataset.label;
    if (HEAPU8[again]) button.dataset.again = UTF8ToString(again);
    button.dataset.moments = moments;
    button.hidden = !(moments & MorvikPage.moment);
    MorvikPage.bindStripButton(button, strip.children.length);
    strip.appendChild(button);
  },

  morvik_page_show_moment__deps: ['$MorvikPage'],
  morvik_page_show_moment: function(moment) {
    MorvikPage.moment = moment;
    document.querySelectorAll('#keys button').forEach(function(button) {
      if (button.armed) MorvikPage.disarm(button);
      button.hidden = !(button.dataset.moments & moment);
    });
  },

  morvik_page_show_pace: function(text) {
    document.getElementById('pace').textContent = UTF8ToString(text);
  },

  morvik_page_show_target: function(text) {
    document.getElementById('target').textContent = UTF8ToString(text);
  },

  // The statistics panel beside or under the picture: a table whose first
  // row holds the heads.
  morvik_page_show_statistics: function(rows) {
    var table = document.getElementById('statistics');
    var lines = UTF8ToString(rows).split('\n').filter(function(line) { return line.length > 0; });
    while (table.rows.length > lines.length) table.deleteRow(-1);
    lines.forEach(function(line, place) {
      var row = table.rows[place] || table.insertRow(-1);
      var values = line.split('\t');
      while (row.cells.length > values.length) row.deleteCell(-1);
      values.forEach(function(value, column) {
        var cell = row.cells[column];
        var tag = place === 0 || column === 0 ? 'TH' : 'TD';
        if (!cell || cell.tagName !== tag) {
          var made = document.createElement(tag);
          if (cell) row.replaceChild(made, cell); else row.appendChild(made);
          cell = made;
        }
        if (cell.textContent !== value) cell.textContent = value;
      });
    });
  },

  morvik_page_toggle_statistics__deps: ['$MorvikPage'],
  morvik_page_toggle_statistics: function() { MorvikPage.toggleStatistics(); },

  morvik_page_show_note__deps: ['$MorvikPage'],
  morvik_page_show_note: function(text) {
    var note = document.getElementById('note');
    note.textContent = UTF8ToString(text);
    note.hidden = false;
    clearTimeout(MorvikPage.noteTimer);
    MorvikPage.noteTimer = setTimeout(function() { note.hidden = true; }, 3000);
  },

  morvik_page_drawable_width__deps: ['$MorvikPage'],
  morvik_page_drawable_width: function() {
    return Math.round(MorvikPage.stage.getBoundingClientRect().width * window.devicePixelRatio);
  },

  morvik_page_drawable_height__deps: ['$MorvikPage'],
  morvik_page_drawable_height: function() {
    return Math.round(MorvikPage.stage.getBoundingClientRect().height * window.devicePixelRatio);
  },

  morvik_page_place_canvas__deps: ['$MorvikPage'],
  morvik_page_place_canvas: function(x, y, width, height) {
    var canvas = MorvikPage.canvas;
    // A canvas given its own size again is cleared: only a new size is set.
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    MorvikPage.placed = [x, y, width, height];
    MorvikPage.styleCanvas();
  },

  morvik_page_put_pixels__deps: ['$MorvikPage'],
  morvik_page_put_pixels: function(pixels, x, y, width, height) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    MorvikPage.context.putImageData(new ImageData(bytes, width, height), x, y);
  },

  morvik_page_note_shown__deps: ['$MorvikPage'],
  morvik_page_note_shown: function() {
    var nowMs = performance.now();
    if (MorvikPage.firstShownMs === null) MorvikPage.firstShownMs = nowMs;
    MorvikPage.shownCount++;
    MorvikPage.shownTimesMs.push(nowMs);
    if (MorvikPage.shownTimesMs.length > MorvikPage.shownTimesKept) MorvikPage.shownTimesMs.shift();
  },

  morvik_page_note_key__deps: ['$MorvikPage'],
  morvik_page_note_key: function(text, length) {
    MorvikPage.recentKeys.push(Array.from(HEAPU8.subarray(text, text + length)));
    if (MorvikPage.recentKeys.length > MorvikPage.recentKeysKept) MorvikPage.recentKeys.shift();
  },

  // About 800 Hz for a quarter second; tones queue up to a second ahead, as
  // in the window, and later ones are dropped.
  morvik_page_beep__deps: ['$MorvikPage'],
  morvik_page_beep: function() {
    var audio = MorvikPage.audio;
    if (!audio) return;
    var nowS = audio.currentTime;
    var startS = Math.max(nowS, MorvikPage.nextToneS);
    if (startS + 0.28 - nowS > 1) return;
    var oscillator = audio.createOscillator();
    var gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = 800;
    gain.gain.value = 0.18;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(startS);
    oscillator.stop(startS + 0.25);
    MorvikPage.nextToneS = startS + 0.28;
  },

  morvik_page_download: function(name, type, bytes, length) {
    try {
      var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: UTF8ToString(type)});
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = UTF8ToString(name);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
      return 1;
    } catch (refused) {
      return 0;
    }
  },

  morvik_page_show_seed: function(text) {
    document.getElementById('seed').textContent = UTF8ToString(text);
  },

  // The page's own language, else ?lang=, else the browser's, best first.
  morvik_page_wanted_languages: function(buffer, size) {
    var own = document.documentElement.getAttribute('data-language');
    var asked = new URLSearchParams(window.location.search).get('lang');
    var tags = own ? [own] : (asked ? [asked] : []).concat(navigator.languages || [navigator.language]);
    // A browser told its languages with weights may hand them on as they came.
    tags = tags.map(function(tag) { return String(tag).split(';')[0].trim(); });
    stringToUTF8(tags.join(','), buffer, size);
  },

  morvik_page_set_texts__deps: ['$MorvikPage'],
  morvik_page_set_texts: function(lang, title, pictureName, help, touchHelp, ended, restart, save,
                                  saveKey, countsHeads) {
    var text = function(id, value) { document.getElementById(id).textContent = UTF8ToString(value); };
    document.documentElement.lang = UTF8ToString(lang);
    document.title = UTF8ToString(title);
    document.getElementById('picture').setAttribute('aria-label', UTF8ToString(pictureName));
    text('help', help);
    text('touch-help', touchHelp);
    text('ended-text', ended);
    text('restart', restart);
    text('save', save);
    MorvikPage.saveKey = UTF8ToString(saveKey);
    document.getElementById('save').setAttribute('aria-keyshortcuts', 'Alt+Shift+' + MorvikPage.saveKey);
    var heads = document.querySelectorAll('#counts th');
    UTF8ToString(countsHeads).split('\t').forEach(function(head, place) {
      if (heads[place]) heads[place].textContent = head;
    });
  },

  morvik_page_say__deps: ['$MorvikPage'],
  morvik_page_say: function(text) {
    MorvikPage.sayInOrder(UTF8ToString(text));
  },

  morvik_page_set_bright_text__deps: ['$MorvikPage'],
  morvik_page_set_bright_text: function(label) {
    document.getElementById('bright-toggle').textContent = UTF8ToString(label);
    MorvikPage.showBright(MorvikPage.storedBright());
  },

  morvik_page_show_counts: function(rows) {
    var body = document.querySelector('#counts tbody');
    var lines = UTF8ToString(rows).split('\n').filter(function(line) { return line.length > 0; });
    while (body.rows.length > lines.length) body.deleteRow(-1);
    lines.forEach(function(line, place) {
      var row = body.rows[place] || body.insertRow(-1);
      line.split('\t').forEach(function(value, column) {
        var cell = row.cells[column] || row.insertCell(-1);
        if (cell.textContent !== value) cell.textContent = value;
      });
    });
  },

  morvik_page_set_icon: function(url) {
    var link = document.querySelector('link[rel="icon"]');
    link.href = UTF8ToString(url);
  },

  // The program reads the text as its command line's --time-of-day does.
  morvik_page_time_of_day_text: function(buffer, size) {
    var text = new URLSearchParams(window.location.search).get('tod');
    if (text === null) return -1;
    stringToUTF8(text, buffer, size);
    return lengthBytesUTF8(text);
  },

  morvik_page_wait_for_key__deps: ['$MorvikPage'],
  morvik_page_wait_for_key: function() {
    return Asyncify.handleSleep(function(wakeUp) { MorvikPage.wake = wakeUp; });
  },

  // A message to itself comes back after the page's waiting work (events,
  // drawing) and without the least delay of a timer.
  morvik_page_yield__deps: ['$MorvikPage'],
  morvik_page_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      MorvikPage.resume = wakeUp;
      MorvikPage.channel.port2.postMessage(0);
    });
  },

  morvik_page_wait_for_restart__deps: ['$MorvikPage'],
  morvik_page_wait_for_restart: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      MorvikPage.restart = wakeUp;
      if (!MorvikPage.ended) MorvikPage.showEnded(true);
    });
  }
};

mergeInto(LibraryManager.library, MorvikPageLibrary);
