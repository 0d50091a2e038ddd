// The benchmark scenarios. The page runs them in order once loaded and posts each one's figures
// to the runner (POST /bench/report); the runner adds the program's peak memory after each. The
// main page measures start-up, its first invokes (cold) and the custom scheme, then moves to the
// channel page, whose content security policy blocks the custom scheme, and measures the message
// channel there.
(function () {
    "use strict";

    const k_version_key = "plugin:app|version";
    const k_sequential_calls = 2000;
    const k_warm_up_calls = 200;
    const k_cold_calls = 200;
    const k_in_flight = 100;
    const k_in_flight_calls = 2000;
    const k_channel_calls = 1000;
    const k_transfer_bytes = 4 << 20;
    const k_transfers = 6;
    const k_listeners = 1000;
    const k_emits = 100;
    const k_mib = 1 << 20;

    const onChannelPage = location.pathname === "/channel.html";

    function post(path, value) {
        return fetch(path, { method: "POST", body: JSON.stringify(value), headers: { "Content-Type": "text/plain" } });
    }

    function figure(name, unit, value, better, target) {
        return { name: name, unit: unit, value: value, better: better || "lower", target: target };
    }

    function quantile(sorted, q) {
        return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
    }

    // The step of the page's clock in microseconds. A cross-origin isolated page's clock is
    // coarsened to a grid (20 us in WebKitGTK), a step as large as the differences being measured.
    function clockStep() {
        let step = Infinity;
        for (let i = 0; i < 20; ++i) {
            const start = performance.now();
            let now = start;
            while (now === start)
                now = performance.now();
            step = Math.min(step, (now - start) * 1000);
        }
        return step;
    }

    // The q-quantile of times taken on a clock with steps of `step` us. Each time is a whole number
    // of steps; the quantile is placed inside its step by linear interpolation (the quantile of
    // grouped data), so that a shift smaller than one step still moves it.
    function gridQuantile(times, q, step) {
        const steps = Array.from(times, (time) => Math.round(time / step)).sort((a, b) => a - b);
        const rank = q * steps.length;
        const cell = quantile(steps, q);
        const below = steps.indexOf(cell);
        const within = steps.lastIndexOf(cell) + 1 - below;
        return (cell - 0.5 + (rank - below) / within) * step;
    }

    // Runs one scenario; a scenario that throws is reported as unavailable with the reason.
    async function scenario(name, body) {
        document.getElementById("status").textContent = "Measuring " + name + "…";
        try {
            await post("/bench/report", { scenario: name, figures: await body() });
        } catch (error) {
            const reason = error instanceof Error ? error.message : JSON.stringify(error);
            await post("/bench/report", { scenario: name, unavailable: reason });
        }
    }

    async function expectVersion(transport) {
        const version = await transport.invoke(k_version_key);
        if (version !== "1.0.3")
            throw new Error(k_version_key + " answered " + JSON.stringify(version));
    }

    function requireFineClock() {
        if (!self.crossOriginIsolated)
            throw new Error("the page is not cross-origin isolated: its clock is too coarse for per-call times");
    }

    // Per-call times of `count` sequential invokes, after a warm-up, in microseconds. `target` is
    // the bar on the median and the mean, for a path that has one.
    async function sequential(transport, label, count, target) {
        requireFineClock();
        await expectVersion(transport);
        for (let i = 0; i < k_warm_up_calls; ++i)
            await transport.invoke(k_version_key);
        return timedCalls(transport, label, count, target);
    }

    // The page's first invokes after its load, with no warm-up: a store page is never warm, its
    // JavaScript starts over at every navigation. Checks the answer of the last one only, so that
    // the first call is measured like the others.
    async function cold(transport) {
        requireFineClock();
        const label = "cold sequential invoke (first 200)";
        const figures = await timedCalls(transport, label, k_cold_calls, { atMost: 1.05 });
        await expectVersion(transport);
        return figures.concat([figure(label + ", first call", "us", figures.first)]);
    }

    async function timedCalls(transport, label, count, target) {
        const times = new Float64Array(count);
        const started = performance.now();
        for (let i = 0; i < count; ++i) {
            const before = performance.now();
            await transport.invoke(k_version_key);
            times[i] = (performance.now() - before) * 1000;
        }
        const total = performance.now() - started;
        const step = clockStep();
        return Object.assign([
            figure(label + ", median per call", "us", gridQuantile(times, 0.5, step), "lower", target),
            figure(label + ", p99 per call", "us", gridQuantile(times, 0.99, step)),
            figure(label + ", mean per call", "us", total * 1000 / count, "lower", target),
        ], { first: times[0] });
    }

    // Calls per second with `k_in_flight` invokes outstanding at all times.
    function inFlight(transport, label) {
        return new Promise((resolve, reject) => {
            let issued = 0;
            let finished = 0;
            const started = performance.now();
            function next() {
                if (issued === k_in_flight_calls)
                    return;
                ++issued;
                transport.invoke(k_version_key).then(() => {
                    if (++finished === k_in_flight_calls) {
                        const seconds = (performance.now() - started) / 1000;
                        resolve([figure(label, "calls/s", k_in_flight_calls / seconds, "higher", { atLeast: 0.90 })]);
                    } else {
                        next();
                    }
                }, reject);
            }
            for (let i = 0; i < k_in_flight; ++i)
                next();
        });
    }

    // Median MiB per second of `k_transfers` calls, after one to warm up.
    async function transferRate(call) {
        await call();
        const rates = [];
        for (let i = 0; i < k_transfers; ++i) {
            const before = performance.now();
            await call();
            rates.push((k_transfer_bytes / k_mib) / ((performance.now() - before) / 1000));
        }
        rates.sort((a, b) => a - b);
        return quantile(rates, 0.5);
    }

    async function transfers(transport) {
        await expectVersion(transport);
        const pixels = new Uint8Array(k_transfer_bytes);
        for (let i = 0; i < pixels.length; ++i)
            pixels[i] = i & 0xff;
        // Both sides get the image the same way: the pixels as a JSON array of numbers.
        const rid = await transport.invoke("plugin:image|new", { rgba: Array.from(pixels), width: 1024, height: 1024 });
        const result = await transferRate(async () => {
            const answer = await transport.invoke("plugin:image|rgba", { rid: rid });
            if (!(answer instanceof ArrayBuffer) || answer.byteLength !== k_transfer_bytes)
                throw new Error("plugin:image|rgba answered " + (answer && answer.byteLength) + " bytes");
        });
        const request = await transferRate(async () => {
            const answer = await transport.invoke(k_version_key, pixels.buffer);
            if (answer !== "1.0.3")
                throw new Error("a binary request to " + k_version_key + " answered " + JSON.stringify(answer));
        });
        return [
            figure("4 MiB plugin:image|rgba result", "MiB/s", result, "higher", { atLeast: 0.90 }),
            figure("4 MiB binary request", "MiB/s", request, "higher", { atLeast: 0.90 }),
        ];
    }

    async function events(transport) {
        let delivered = 0;
        let allDelivered;
        const everything = new Promise((resolve) => { allDelivered = resolve; });
        const handler = () => {
            if (++delivered === k_listeners * k_emits)
                allDelivered();
        };
        const listening = performance.now();
        for (let i = 0; i < k_listeners; ++i)
            await transport.listen("bench-burst", handler);
        const listened = performance.now();
        const emits = [];
        for (let i = 0; i < k_emits; ++i)
            emits.push(transport.emit("bench-burst", { sequence: i }));
        await Promise.all(emits);
        await everything;
        const burst = performance.now() - listened;
        return [
            figure("1,000 listens, one after another", "ms", listened - listening, "lower", { atMost: 1.20 }),
            figure("burst of 100 emits to 1,000 listeners", "ms", burst, "lower", { atMost: 1.20 }),
        ];
    }

    async function startUp() {
        const timing = performance.timing;
        const loaded = timing.loadEventEnd || performance.timeOrigin + performance.now();
        return [
            // The first byte of the page's response: the point where its load is committed.
            Object.assign(figure("start-up: first load committed", "ms"), { epoch: timing.responseStart }),
            Object.assign(figure("start-up: load finished", "ms", 0, "lower", { atMost: 1.00 }), { epoch: loaded }),
        ];
    }

    async function mainPage(side) {
        const transport = window.benchTransport(side, "scheme");
        await scenario("start-up", startUp);
        await scenario("cold invoke", () => cold(transport));
        await scenario("sequential invoke",
            () => sequential(transport, "warm sequential invoke", k_sequential_calls, { atMost: 1.02 }));
        await scenario("invokes in flight", () => inFlight(transport, "100 invokes in flight"));
        await scenario("4 MiB transfers", () => transfers(transport));
        await scenario("events", () => events(transport));
        location.href = "/channel.html";
    }

    async function channelPage(side) {
        const transport = window.benchTransport(side, "channel");
        await scenario("message channel", async () => {
            // The figures only mean something if the scheme really is out of reach.
            const blocked = await fetch("ipc://localhost/" + encodeURIComponent(k_version_key), { method: "POST" })
                .then(() => false, () => true);
            if (!blocked)
                throw new Error("the content security policy did not block the custom scheme");
            return sequential(transport, "channel invoke", k_channel_calls, { atMost: 1.10 });
        });
        await post("/bench/report", { done: true });
    }

    window.addEventListener("load", () => {
        // After the load event has ended, so that its end time is set.
        setTimeout(async () => {
            const run = await (await fetch("/bench/run")).json();
            await (onChannelPage ? channelPage(run.side) : mainPage(run.side));
        }, 0);
    });
})();
