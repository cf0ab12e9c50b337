# Timed waits resumed once, the wake times spread over 0.1 to 1.1 s as on the Firebell side.
extends Node

var woken = 0


func start(tree, count):
    for i in range(count):
        wake_once(tree, 0.1 + float(i * 7919 % count) / count)


func wake_once(tree, seconds):
    yield(tree.create_timer(seconds), "timeout")
    woken += 1
