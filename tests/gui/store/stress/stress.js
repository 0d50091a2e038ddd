// Load scenarios for the whole-program stress tests. The page's path names the scenario
// (/stress/<name>). Each scenario warms up, reports "warm" and waits for the test's go (a request
// to /stress/go that the store holds until the test has read the shell's memory), then runs its
// load and reports "done" with its counts. Answers are counted per call, and a second answer to a
// call would show as the bridge's "No callback is registered" warning, which is counted too.
(function () {
    "use strict";

    const internals = window.__SHELL_INTERNALS__;
    const invoke = internals.invoke;
    const scenario = location.pathname.slice("/stress/".length);

    let strayAnswers = 0;
    const warn = console.warn;
    console.warn = function (...args) {
        if (String(args[0]).includes("No callback is registered"))
            ++strayAnswers;
        return warn.apply(console, args);
    };

    const loads = Number(sessionStorage.getItem("loads") || 0) + 1;
    sessionStorage.setItem("loads", String(loads));

    // Runs `count` calls of `call(i)` with at most `inFlight` pending at once; counts outcomes.
    async function pool(count, inFlight, call) {
        const counts = { answered: 0, failed: 0, failures: [] };
        let next = 0;
        async function lane() {
            while (next < count) {
                const i = next++;
                try {
                    await call(i);
                    ++counts.answered;
                } catch (error) {
                    ++counts.failed;
                    if (counts.failures.length < 5)
                        counts.failures.push(String(error));
                }
            }
        }
        await Promise.all(Array.from({ length: inFlight }, lane));
        return counts;
    }

    async function warmThenRun(warm, run) {
        await warm();
        window.corvaneReport("warm", {});
        await fetch("/stress/go");
        const result = await run();
        result.strayAnswers = strayAnswers;
        window.corvaneReport("done", result);
    }

    const version = () => invoke("plugin:app|version").then((value) => {
        if (value !== "1.0.3")
            throw new Error("version answered " + JSON.stringify(value));
    });

    // A page that reloads itself `total` times, firing `fire()` on each load and reloading without
    // waiting for the answers; the load at `warmAt` waits for the go, and the last one checks that
    // the shell still answers.
    async function reloadStorm(total, warmAt, fire, finish = async () => ({})) {
        if (loads === warmAt) {
            window.corvaneReport("warm", { loads: loads });
            await fetch("/stress/go");
        }
        if (loads < total) {
            await fire();
            location.reload();
            return;
        }
        const counts = await pool(50, 10, () => version());
        Object.assign(counts, await finish());
        counts.loads = loads;
        counts.strayAnswers = strayAnswers;
        window.corvaneReport("done", counts);
    }

    // A 4 KiB image, made once per tab: the registry keeps it across reloads. Its bytes are
    // above the message channel's inline limit for bytes (1024), so the shell parks them.
    async function image() {
        const saved = sessionStorage.getItem("image");
        if (saved !== null)
            return Number(saved);
        const side = 32;
        const rid = await invoke("plugin:image|new", { rgba: new Array(side * side * 4).fill(7), width: side, height: side });
        sessionStorage.setItem("image", String(rid));
        return rid;
    }

    // The bridge's messages on the channel (its custom scheme refused) say so, and the shell inlines
    // their results. Messages that say the custom scheme works have large results parked for the
    // page to fetch: these are written here, with the page's key taken from the bridge's own
    // message (JSON.stringify is looked up when the bridge sends).
    let invokeKey = null;
    const stringify = JSON.stringify;
    JSON.stringify = function (value) {
        if (value !== null && typeof value === "object" && "__SHELL_INVOKE_KEY__" in value)
            invokeKey = value.__SHELL_INVOKE_KEY__;
        return stringify.apply(this, arguments);
    };
    // Over the custom scheme the key is a header of the bridge's request (fetch too is looked up
    // when the bridge sends).
    const pageFetch = window.fetch;
    window.fetch = function (resource, init) {
        const headers = init && init.headers;
        if (headers && typeof headers === "object" && typeof headers["Shell-Invoke-Key"] === "string")
            invokeKey = headers["Shell-Invoke-Key"];
        return pageFetch.apply(this, arguments);
    };
    function postParkable(cmd, payload, settle = () => {}) {
        window.ipc.postMessage(stringify({
            cmd: cmd,
            callback: internals.transformCallback(settle, true),
            error: internals.transformCallback(settle, true),
            options: { customProtocolIpcBlocked: false },
            payload: payload,
            __SHELL_INVOKE_KEY__: invokeKey,
        }));
    }

    // Fetches every data id the shell can have handed out so far; answers how many still held a
    // result.
    async function heldResults(ids) {
        let held = 0;
        await pool(ids, 50, (id) => invoke("plugin:__SHELL_CHANNEL__|fetch", null,
            { headers: { "Shell-Channel-Id": String(id) } }).then(() => { ++held; }, () => {}));
        return held;
    }

    const scenarios = {
        // 10,000 invokes with 200 in flight, after 2,000 of warm-up.
        invokes: () => warmThenRun(() => pool(2000, 200, version), () => pool(10000, 200, version)),

        // 1,000 listeners, then a burst of 20 emits: every listener hears every emit once.
        listeners: () => {
            const heard = new Map();
            let total = 0;
            const listen = (i) => invoke("plugin:event|listen", {
                event: "stress-burst",
                target: { kind: "Any" },
                handler: internals.transformCallback((event) => {
                    heard.set(i, (heard.get(i) || 0) + 1);
                    ++total;
                }),
            });
            const burst = async (emits) => {
                const before = total;
                await Promise.all(Array.from({ length: emits }, (_, n) =>
                    invoke("plugin:event|emit", { event: "stress-burst", payload: { n: n } })));
                // Emits are answered once sent; the events themselves arrive as scripts after.
                while (total < before + emits * 1000)
                    await new Promise((resolve) => setTimeout(resolve, 10));
            };
            return warmThenRun(async () => {
                await pool(1000, 50, listen);
                await burst(5);
            }, async () => {
                heard.clear();
                await burst(20);
                const counts = Array.from(heard.values());
                return {
                    listeners: heard.size,
                    fewest: Math.min(...counts),
                    most: Math.max(...counts),
                };
            });
        },

        // Over the message channel, 20 results of 4 KiB parked for the channel fetch at each of
        // 100 loads; the page reloads before it fetches them. At the end, how many are still held.
        parked: () => reloadStorm(100, 20, async () => {
            const rid = await image();
            await version(); // over the channel: the key is known from here on
            for (let i = 0; i < 20; ++i)
                postParkable("plugin:image|rgba", { rid: rid });
        }, async () => {
            // One more, waited for: its answer really goes through the channel fetch.
            const rid = await image();
            const answer = await new Promise((settle) => postParkable("plugin:image|rgba", { rid: rid }, settle));
            return {
                // The fetch's own answer is inline, its bytes as an array of numbers.
                parkedAnswerBytes: Array.isArray(answer) && answer.every((byte) => byte === 7)
                    ? answer.length : String(answer).slice(0, 200),
                leftBehind: await heldResults(loads * 20 + 100),
            };
        }),

        // Over the custom scheme, 30 window queries pending at each of 100 loads.
        reloads: () => reloadStorm(100, 20, () => {
            for (let i = 0; i < 30; ++i)
                invoke("plugin:window|inner_size", {}).catch(() => {});
        }),

        // The message channel flooded with 20,000 messages the shell must refuse, between 5,000
        // invokes that it must answer.
        flood: () => {
            const post = (text) => window.ipc.postMessage(text);
            const garbage = ["", "{", "null", "[]", JSON.stringify({ cmd: "plugin:app|version" }), "x".repeat(4096)];
            const round = async (messages, invokes) => {
                for (let i = 0; i < messages; ++i)
                    post(garbage[i % garbage.length]);
                const counts = await pool(invokes, 100, version);
                // The shell reads the channel in order: once a message sent after the flood is
                // answered, it has read the whole flood, and its memory is measured after that.
                const answer = await new Promise((settle) => postParkable("plugin:app|version", {}, settle));
                if (answer !== "1.0.3")
                    throw new Error("after the flood the channel answered " + JSON.stringify(answer));
                return counts;
            };
            // The warm-up is the same round, so what follows measures the steady state.
            return warmThenRun(() => round(20000, 5000), () => round(20000, 5000));
        },
    };

    const run = scenarios[scenario];
    if (run)
        run().catch((error) => window.corvaneReport("done", { error: String(error) }));
})();
