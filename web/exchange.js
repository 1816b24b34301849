// The save's ways off and onto the phone, for the game (src/web/PageExchange):
// the system clipboard (written and read within the player's tap, as
// browsers require), the share sheet, a downloaded file and a picked one.
// What is read goes back to the game through tv_received; a copy that did
// not reach the clipboard through tv_copy_failed.
'use strict';

const TessivaneExchange = (() => {
  // A save text is far smaller; a bigger file is not one.
  const LARGEST_FILE = 4 * 1024 * 1024;
  let game = null;
  let picker = null;

  function received(source, text, problem) {
    if (game) game.ccall('tv_received', null, ['number', 'string', 'string'], [source, text, problem]);
  }
  function copyFailed(problem) {
    if (game) game.ccall('tv_copy_failed', null, ['string'], [problem]);
  }
  // The old way, for browsers without the Clipboard API (or that refuse
  // it): a selected field copied within the tap.
  function copyBySelection(text) {
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.className = 'exchange-copy';
    document.body.appendChild(field);
    field.select();
    let done = false;
    try {
      done = document.execCommand('copy');
    } catch {
      done = false;
    }
    field.remove();
    return done;
  }
  function describe(error) {
    if (error && error.name === 'NotAllowedError') {
      return 'The browser did not let the game read the clipboard. Allow pasting for this page, or open the save as a file.';
    }
    return 'The clipboard could not be read' + (error && error.message ? ` (${error.message}).` : '.');
  }

  return {
    start(module, fileInput) {
      game = module;
      picker = fileInput;
      picker.addEventListener('change', () => {
        const file = picker.files && picker.files[0];
        picker.value = '';
        if (!file) return;
        if (file.size > LARGEST_FILE) {
          received(1, '', `"${file.name}" is too big to be a save text (${(file.size / 1048576).toFixed(1)} MB).`);
          return;
        }
        file.text().then((text) => received(1, text, ''),
          (error) => received(1, '', `"${file.name}" could not be read: ${error.message}`));
      });
    },
    can(what) {
      switch (what) {
        case 'copy': return true;
        case 'paste': return !!(navigator.clipboard && navigator.clipboard.readText);
        case 'share': return typeof navigator.share === 'function';
        case 'save': return typeof URL.createObjectURL === 'function';
        case 'pick': return !!picker || !!document.getElementById('file');
        default: return false;
      }
    },
    copy(text) {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch((error) => {
          if (!copyBySelection(text)) copyFailed(`the browser refused the clipboard (${error.name}).`);
        });
      } else if (!copyBySelection(text)) {
        copyFailed('this browser has no clipboard for the page.');
      }
    },
    paste() {
      navigator.clipboard.readText().then((text) => {
        if (text === '') received(0, '', 'The clipboard holds no text. Copy the save text first.');
        else received(0, text, '');
      }, (error) => received(0, '', describe(error)));
    },
    share(title, text) {
      navigator.share({title, text}).catch((error) => {
        // The player closing the sheet is no failure.
        if (error.name !== 'AbortError') console.warn('the save could not be shared: ' + error.message);
      });
    },
    save(name, text) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },
    pick() {
      (picker || document.getElementById('file')).click();
    },
  };
})();
globalThis.TessivaneExchange = TessivaneExchange;
