// The page's side of the web platform: the canvas, keyboard and window
// events, the tone, the address's ?tod= and the ended state. The program's
// C++ side calls the functions below (src/platform/web/page_bridge.h) and
// the event handlers call back into it.
//
// window.morvik is this object, so that tests and the measuring script can
// read what the page has shown (shownCount, shownTimesMs, firstShownMs,
// recentKeys, ended) without changing anything.

var MorvikPageLibrary = {
  $MorvikPage: {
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

    onKeyDown: function(event) {
      MorvikPage.startAudio();  // browsers allow sound only after a key
      var answer = MorvikPage.callWithKey(_morvik_key_down, event);
      if (answer & 1) event.preventDefault();
      if (answer & 2) MorvikPage.toggleFullScreen();
      if ((answer & 4) && MorvikPage.wake) {
        var wake = MorvikPage.wake;
        MorvikPage.wake = null;
        queueMicrotask(wake);  // after this handler, before anything else
      }
    },

    toggleFullScreen: function() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
      } else if (MorvikPage.stage.requestFullscreen) {
        MorvikPage.stage.requestFullscreen().catch(function() {});
      }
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
      document.getElementById('restart').blur();
      var restart = MorvikPage.restart;
      MorvikPage.restart = null;
      restart();
    },

    // A button that saves leaves the focus, so that Enter and the space bar
    // go on reaching the program and do not press it again.
    // The request is kept once the program's wait wakes: a wait for a key,
    // or, after the end, the wait for a fresh run, which goes on after it.
    bindSave: function(id, save) {
      var button = document.getElementById(id);
      button.addEventListener('click', function() {
        save();
        button.blur();
        var wake = MorvikPage.wake || MorvikPage.restart;
        MorvikPage.wake = null;
        MorvikPage.restart = null;
        if (wake) queueMicrotask(wake);
      });
    },

    showEnded: function(ended) {
      MorvikPage.ended = ended;
      document.getElementById('help').hidden = ended;
      document.getElementById('ended').hidden = !ended;
      if (ended) document.getElementById('restart').focus();
    }
  },

  morvik_page_bind__deps: ['$MorvikPage'],
  morvik_page_bind: function() {
    MorvikPage.stage = document.getElementById('stage');
    MorvikPage.canvas = document.getElementById('picture');
    // A desynchronized canvas reaches the screen without a commit of the whole
    // page each frame: measured in headless Chromium, the main thread's share
    // while balls fall drops from about 6.8 % to 2 %.
    MorvikPage.context = MorvikPage.canvas.getContext('2d', {alpha: false, desynchronized: true});
    window.addEventListener('keydown', MorvikPage.onKeyDown);
    window.addEventListener('keyup', function(event) {
      MorvikPage.callWithKey(_morvik_key_up, event);
    });
    window.addEventListener('blur', function() { _morvik_focus_lost(); });
    window.addEventListener('resize', function() { _morvik_resized(); });
    document.getElementById('restart').addEventListener('click', MorvikPage.onRestart);
    MorvikPage.bindSave('save-picture', _morvik_save_picture);
    MorvikPage.bindSave('save-counts', _morvik_save_counts);
    window.morvik = MorvikPage;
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
    var ratio = window.devicePixelRatio;
    canvas.width = width;
    canvas.height = height;
    canvas.style.left = (x / ratio) + 'px';
    canvas.style.top = (y / ratio) + 'px';
    canvas.style.width = (width / ratio) + 'px';
    canvas.style.height = (height / ratio) + 'px';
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
    var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: UTF8ToString(type)});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  },

  morvik_page_show_seed: function(text) {
    document.getElementById('seed').textContent = UTF8ToString(text);
  },

  // Only a plain decimal number of seconds in a day is taken; anything else
  // leaves the clock.
  morvik_page_fixed_time_of_day: function() {
    var text = new URLSearchParams(window.location.search).get('tod');
    var seconds = text !== null && /^[0-9]+(\.[0-9]+)?$/.test(text) ? Number(text) : NaN;
    return seconds < 86400 ? seconds : NaN;
  },

  morvik_page_wait_for_key__deps: ['$MorvikPage'],
  morvik_page_wait_for_key: function() {
    return Asyncify.handleSleep(function(wakeUp) { MorvikPage.wake = wakeUp; });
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
