// The page's side of FetchWebRequests (FetchWebRequests.cpp): each transfer runs
// with fetch() and only records what arrived; the game reads the records once
// per frame. Nothing here calls back into the game.
mergeInto(LibraryManager.library, {
  $CrosswordFetch: {
    next: 1,
    transfers: {},
  },

  crossword_fetch_start__deps: ['$CrosswordFetch'],
  crossword_fetch_start: function (urlPtr, headersPtr, maxBodyBytes, stallSeconds, totalSeconds, followRedirects) {
    const id = CrosswordFetch.next++;
    const t = {
      state: 0, status: 0, received: 0, expected: 0, body: null, error: '',
      controller: new AbortController(), timers: [],
    };
    CrosswordFetch.transfers[id] = t;
    const url = UTF8ToString(urlPtr);
    const headers = new Headers();
    let headerList = [];
    try {
      headerList = JSON.parse(UTF8ToString(headersPtr));
      // No destructuring here: emscripten 3.1.6's optimiser mangles it.
      for (let i = 0; i < headerList.length; ++i) headers.append(headerList[i][0], headerList[i][1]);
    } catch (e) {
      t.state = 2;
      t.error = 'bad request header';
      return id;
    }
    const stop = (why) => {
      if (t.state !== 0) return;
      t.state = 2;
      t.error = why;
      t.body = null;
      t.controller.abort();
    };
    let stallTimer = 0;
    const armStall = () => {
      if (stallSeconds <= 0) return;
      clearTimeout(stallTimer);
      stallTimer = setTimeout(() => stop('the transfer stalled for ' + stallSeconds + ' s'), stallSeconds * 1000);
      t.timers[0] = stallTimer;
    };
    if (totalSeconds > 0)
      t.timers[1] = setTimeout(() => stop('timed out after ' + totalSeconds + ' s'), totalSeconds * 1000);
    armStall();
    (async () => {
      try {
        const response = await fetch(url, {
          headers: headers,
          signal: t.controller.signal,
          redirect: followRedirects ? 'follow' : 'manual',
          credentials: 'omit',
        });
        if (response.type === 'opaqueredirect') {
          stop('redirect not followed');
          return;
        }
        t.status = response.status;
        t.expected = Number(response.headers.get('Content-Length')) || 0;
        if (t.expected > maxBodyBytes) {
          stop('response body larger than ' + maxBodyBytes + ' bytes');
          return;
        }
        const chunks = [];
        if (response.body) {
          const reader = response.body.getReader();
          for (;;) {
            const part = await reader.read();
            if (t.state !== 0) return;
            if (part.done) break;
            const value = part.value;
            t.received += value.length;
            if (t.received > maxBodyBytes) {
              stop('response body larger than ' + maxBodyBytes + ' bytes');
              return;
            }
            chunks.push(value);
            armStall();
          }
        }
        if (t.state !== 0) return;
        const body = new Uint8Array(t.received);
        let at = 0;
        for (let i = 0; i < chunks.length; ++i) { body.set(chunks[i], at); at += chunks[i].length; }
        t.body = body;
        t.state = 1;
      } catch (e) {
        stop(String((e && e.message) || e).split('\n')[0] || 'the request failed');
      } finally {
        t.timers.forEach(clearTimeout);
      }
    })();
    return id;
  },

  crossword_fetch_poll__deps: ['$CrosswordFetch'],
  crossword_fetch_poll: function (id, info) {
    const t = CrosswordFetch.transfers[id];
    if (!t) return 2;
    HEAPF64[(info >> 3) + 0] = t.status;
    HEAPF64[(info >> 3) + 1] = t.received;
    HEAPF64[(info >> 3) + 2] = t.expected;
    return t.state;
  },

  crossword_fetch_body_size__deps: ['$CrosswordFetch'],
  crossword_fetch_body_size: function (id) {
    const t = CrosswordFetch.transfers[id];
    return t && t.body ? t.body.length : 0;
  },

  crossword_fetch_body__deps: ['$CrosswordFetch'],
  crossword_fetch_body: function (id, destination) {
    const t = CrosswordFetch.transfers[id];
    if (t && t.body) HEAPU8.set(t.body, destination);
  },

  crossword_fetch_error__deps: ['$CrosswordFetch', 'malloc'],
  crossword_fetch_error: function (id) {
    const t = CrosswordFetch.transfers[id];
    const text = t ? t.error : 'the request failed';
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },

  crossword_fetch_release__deps: ['$CrosswordFetch'],
  crossword_fetch_release: function (id) {
    const t = CrosswordFetch.transfers[id];
    if (!t) return;
    if (t.state === 0) {
      t.state = 2;
      t.controller.abort();
    }
    t.timers.forEach(clearTimeout);
    delete CrosswordFetch.transfers[id];
  },
});
