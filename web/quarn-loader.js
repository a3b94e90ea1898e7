// The page's loader. It downloads the game (quarn.js, quarn.wasm and the pack in quarn.data)
// itself, so the bar shows the real bytes, a download that stalls is given up, and every file
// is checked against the build's list (quarn-files.json: size and SHA-256) before the game
// sees it. Anything that goes wrong ends in a message that says what, with a button to try
// again. Once the game runs, the service worker is registered (the app then starts offline)
// and the browser is asked to keep the saves.
(function () {
  'use strict';

  // What the page says before the game (and its translations) has arrived.
  var TEXTS = {
    loading: 'Loading…',
    progress: 'Loading {done} of {total} MB',
    starting: 'Starting…',
    retry: 'Try again',
    noWebGl: 'Quarn needs WebGL 2, which this browser does not offer or has turned off. ' +
      'Try an up-to-date Chrome, Firefox or Safari, or turn on hardware acceleration.',
    offline: 'Quarn could not be downloaded: no connection to the server. Check the connection and try again.',
    status: 'Quarn could not be downloaded: the server answered "{status}" for {file}. Try again in a moment.',
    broken: 'The download of Quarn broke off: {file} arrived with {got} of its {size} bytes. Try again.',
    damaged: 'The download of Quarn arrived damaged: {file} is not the file this version was built with. Try again.',
    stalled: 'The download of Quarn stopped: nothing of {file} arrived for {seconds} seconds. ' +
      'Check the connection and try again.',
    stopped: 'Quarn stopped: {what}. Try again; your progress is saved.',
    lostGraphics: 'The graphics were lost. Try again to go on; your progress is saved.',
    turn: 'Turn your phone upright to play',
  };
  // A download that gets no byte for this long is given up.
  var STALL_MS = 20000;
  var LIST = 'quarn-files.json';

  var cover = document.getElementById('cover');
  var bar = document.getElementById('bar');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var retry = document.getElementById('retry');
  retry.textContent = TEXTS.retry;

  function format(text, values) {
    return text.replace(/\{(\w+)\}/g, function (all, name) {
      return name in values ? String(values[name]) : all;
    });
  }

  function showProgress(done, total) {
    var share = total > 0 ? Math.min(1, done / total) : 0;
    fill.style.width = (100 * share).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', String(Math.round(100 * share)));
    status.textContent = format(TEXTS.progress, { done: (done / 1e6).toFixed(1), total: (total / 1e6).toFixed(1) });
  }

  // Shows what went wrong; the button runs `again`.
  function fail(text, again) {
    bar.style.display = 'none';
    status.className = 'error';
    status.textContent = text;
    retry.hidden = false;
    retry.onclick = function () {
      retry.hidden = true;
      status.className = '';
      bar.style.display = '';
      again();
    };
    cover.classList.remove('gone');
    console.error('Quarn: ' + text);
  }

  function Failure(text) {
    this.text = text;
  }

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
      return (b < 16 ? '0' : '') + b.toString(16);
    }).join('');
  }

  // Fetches one file of the build, reporting each chunk's length; resolves to its bytes once
  // they have the size and hash the list gives. An abort of the `attempt` signal gives it up.
  function download(name, expected, onBytes, attempt) {
    var control = new AbortController();
    attempt.addEventListener('abort', function () {
      control.abort();
    });
    var stalled = false;
    var timer = 0;
    function watch() {
      clearTimeout(timer);
      timer = setTimeout(function () {
        stalled = true;
        control.abort();
      }, STALL_MS);
    }
    function lost() {
      return new Failure(stalled ? format(TEXTS.stalled, { file: name, seconds: STALL_MS / 1000 }) : TEXTS.offline);
    }
    watch();
    return fetch(name, { signal: control.signal }).catch(function () {
      throw lost();
    }).then(function (response) {
      if (!response.ok) {
        throw new Failure(format(TEXTS.status, { status: (response.status + ' ' + response.statusText).trim(), file: name }));
      }
      var reader = response.body.getReader();
      var chunks = [];
      var got = 0;
      function next() {
        return reader.read().catch(function () {
          throw lost();
        }).then(function (part) {
          if (part.done) {
            return;
          }
          watch();
          chunks.push(part.value);
          got += part.value.length;
          onBytes(part.value.length);
          return next();
        });
      }
      return next().then(function () {
        clearTimeout(timer);
        if (got !== expected.size) {
          throw new Failure(format(TEXTS.broken, { file: name, got: got, size: expected.size }));
        }
        var bytes = new Uint8Array(got);
        var at = 0;
        chunks.forEach(function (chunk) {
          bytes.set(chunk, at);
          at += chunk.length;
        });
        // Pages served without TLS from another machine have no digest: the size check stands.
        if (!window.crypto || !crypto.subtle) {
          return bytes;
        }
        return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
          if (hex(digest) !== expected.sha256) {
            throw new Failure(format(TEXTS.damaged, { file: name }));
          }
          return bytes;
        });
      });
    }).finally(function () {
      clearTimeout(timer);
    });
  }

  // The build's list, fresh from the server (or the service worker's copy when offline).
  function fetchList() {
    return fetch(LIST, { cache: 'no-cache' }).catch(function () {
      throw new Failure(TEXTS.offline);
    }).then(function (response) {
      if (!response.ok) {
        throw new Failure(format(TEXTS.status, { status: (response.status + ' ' + response.statusText).trim(), file: LIST }));
      }
      return response.json().catch(function () {
        throw new Failure(format(TEXTS.damaged, { file: LIST }));
      });
    });
  }

  // Once the game runs: the service worker, for the next start without a network, and the
  // browser's promise to keep the saves when it runs short of space.
  function settleIn() {
    var Module = window.Module;
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('quarn-sw.js', { updateViaCache: 'none' }).catch(function (error) {
        console.warn('Quarn: no offline copy: ' + error);
      });
    }
    Module.quarnStorage = 'unsupported';
    if (navigator.storage && navigator.storage.persist) {
      Module.quarnStorage = 'asked';
      navigator.storage.persisted().then(function (persisted) {
        return persisted || navigator.storage.persist();
      }).then(function (persisted) {
        Module.quarnStorage = persisted ? 'persistent' : 'best-effort';
        console.info('Quarn: the saves are kept ' + (persisted ? 'persistently' : 'while the browser has room'));
      }).catch(function () {
        Module.quarnStorage = 'best-effort';
      });
    }
  }

  function startGame(files) {
    var started = false;
    window.Module = {
      canvas: document.getElementById('canvas'),
      // The browser's console filters by level itself: the game's information lines go to it too.
      arguments: ['--package', '/Game.pack', '--data-dir', '/data', '--log-level', 'info'],
      wasmBinary: files['quarn.wasm'],
      // The pack was fetched and checked above: the module takes it from here.
      getPreloadedPackage: function () {
        return files['quarn.data'].buffer;
      },
      // The game's log reaches the console at its own levels; these are other programs' lines.
      print: function (text) {
        console.log(text);
      },
      printErr: function (text) {
        console.warn(text);
      },
      setStatus: function () {},
      onRuntimeInitialized: function () {
        started = true;
        files = null;
        fill.style.width = '100%';
        status.textContent = '';
        requestAnimationFrame(function () {
          cover.classList.add('gone');
        });
        settleIn();
      },
      onAbort: function (what) {
        fail(format(TEXTS.stopped, { what: what }), function () {
          location.reload();
        });
      },
    };
    window.Module.canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      fail(TEXTS.lostGraphics, function () {
        location.reload();
      });
    });
    status.textContent = TEXTS.starting;
    var script = document.createElement('script');
    script.textContent = new TextDecoder().decode(files['quarn.js']) + '\n//# sourceURL=quarn.js\n';
    files['quarn.js'] = null;
    document.body.appendChild(script);
    if (!started && !window.Module.calledRun && typeof window.Module.ccall !== 'function') {
      // The script did not set the module up (it threw while running).
      fail(format(TEXTS.damaged, { file: 'quarn.js' }), function () {
        location.reload();
      });
    }
  }

  function load() {
    status.className = '';
    status.textContent = TEXTS.loading;
    fill.style.width = '0%';
    fetchList().then(function (list) {
      var names = list.game;
      var total = 0;
      names.forEach(function (name) {
        total += list.files[name].size;
      });
      var done = 0;
      showProgress(0, total);
      // The first file that fails ends the attempt: the others stop, and so does the bar.
      var attempt = new AbortController();
      return Promise.all(names.map(function (name) {
        return download(name, list.files[name], function (bytes) {
          done += bytes;
          if (!attempt.signal.aborted) {
            showProgress(done, total);
          }
        }, attempt.signal).catch(function (error) {
          attempt.abort();
          throw error;
        });
      })).then(function (parts) {
        var files = {};
        names.forEach(function (name, i) {
          files[name] = parts[i];
        });
        return files;
      });
    }).then(startGame, function (error) {
      if (!(error instanceof Failure)) {
        throw error;
      }
      fail(error.text, load);
    });
  }

  // The game is laid out for a phone held upright. An installed app is locked that way (its
  // manifest, and the lock below where the browser allows one); a browser tab can't be locked,
  // so a phone turned on its side is asked to turn back. Wide screens that are not phones (a
  // desktop window, a tablet) get the game as it is, its UI scaled to their shorter side.
  document.getElementById('turn-text').textContent = TEXTS.turn;
  function isTurnedPhone() {
    var shorter = Math.min(window.innerWidth, window.innerHeight);
    return window.innerWidth > window.innerHeight && shorter <= 600 && navigator.maxTouchPoints > 0;
  }
  function followOrientation() {
    document.documentElement.classList.toggle('turned', isTurnedPhone());
  }
  window.addEventListener('resize', followOrientation);
  followOrientation();
  if (screen.orientation && screen.orientation.lock &&
      window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches) {
    screen.orientation.lock('portrait').catch(function () {});
  }

  // The game draws with WebGL 2; without it there is nothing to download.
  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    fail(TEXTS.noWebGl, function () {
      location.reload();
    });
    return;
  }
  var lose = probe.getExtension('WEBGL_lose_context');
  if (lose) {
    lose.loseContext();
  }
  load();
})();
