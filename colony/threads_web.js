// The JavaScript side of the page's cooperative threads (threads_web.cpp): the page's turn.
// The scheduler hands the page its turn through Asyncify, which unwinds the scheduler's stack
// and rewinds it when the turn ends: after a time, at once (a message to itself, which a
// browser does not hold back as it holds back timers set from timers), or when the page wakes
// the threads (a key arrived).
mergeInto(LibraryManager.library, {
  $threadsWeb: {
    resume: null, // ends the turn that is under way
    woken: false, // the page woke the threads since the scheduler last asked
    channel: null,
  },

  threads_web_page_turn__deps: ["$Asyncify", "$callUserCallback", "$threadsWeb"],
  threads_web_page_turn__sig: "vd",
  // The page's turn: ms < 0 until the page wakes the threads, otherwise at most ms.
  threads_web_page_turn: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      var timer = null;
      var ended = false;
      function resume() {
        if (ended) {
          return;
        }
        ended = true;
        threadsWeb.resume = null;
        if (timer !== null) {
          clearTimeout(timer);
        }
        callUserCallback(wakeUp);
      }
      threadsWeb.resume = resume;
      if (!Module["wakeThreads"]) {
        Module["wakeThreads"] = function () {
          threadsWeb.woken = true;
          if (threadsWeb.resume) {
            threadsWeb.resume();
          }
        };
      }
      if (threadsWeb.woken) {
        resume();
        return;
      }
      if (ms < 0) {
        return;
      }
      // The timer is set from a message, not from the timer that ended the previous turn: a
      // browser holds timers set from timers five deep back by 4 ms at least, which would
      // make every pause that much longer.
      if (!threadsWeb.channel) {
        threadsWeb.channel = new MessageChannel();
      }
      threadsWeb.channel.port1.onmessage = function () {
        if (ms === 0) {
          resume();
        } else if (!ended) {
          timer = setTimeout(resume, ms);
        }
      };
      threadsWeb.channel.port2.postMessage(0);
    });
  },

  threads_web_take_woken__deps: ["$threadsWeb"],
  threads_web_take_woken__sig: "i",
  // Whether the page woke the threads since the previous question.
  threads_web_take_woken: function () {
    var woken = threadsWeb.woken;
    threadsWeb.woken = false;
    return woken ? 1 : 0;
  },
});
